#pragma once

#include "reports/documents/iModelRelatorio.h"
#include "views/template/TViewTemplate.h"

class QCheckBox;

namespace tervalis::views {

// What the catalogue, finance and settings screens share beyond the template: the report their
// print button shows (always the whole registry) and the record's status box.
class TViewCatalogo : public TViewTemplate
{
    Q_OBJECT
public:
    using TRelatorio = reports::iModelRelatorio::Ptr (reports::iModelRelatoriosFactory::*)();

    explicit TViewCatalogo(QWidget* aParent = nullptr);

    // The status box of the record page (null on screens without one) and the value save writes.
    QCheckBox* CheckBoxStatus = nullptr;
    const QString& StatusEdit() const { return FStatusEdit; }
    // Sets the box, its caption and the value save writes into STATUS.
    void SetStatusEdit(bool aAtivo);

protected:
    void Relatorio(TRelatorio aRelatorio);
    // Adds the status box under aNome in the record page; its caption follows its state.
    void CaixaStatus(const QString& aAtivado = QStringLiteral("Ativado"),
                     const QString& aDesativado = QStringLiteral("Desativado"),
                     const QString& aRotulo = QStringLiteral("Status"));
    // Hides the whole navigation bar of the list page: the screen only edits existing records.
    void SemNavegacao();
    // The template's creation, then the status box follows the current record.
    void FormCreate();

    void Imprimir() override;
    // STATUS := the status box's value, after the validation and right before Post.
    void PreencherCampos() override;

private:
    TRelatorio FRelatorio = nullptr;
    QString FAtivado;
    QString FDesativado;
    QString FStatusEdit = QStringLiteral("1");
};

} // namespace tervalis::views
