#pragma once

#include "data/FieldBinder.h"
#include "views/template/TCampoCadastro.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tervalis::data {
class DataSet;
} // namespace tervalis::data

namespace tervalis::views {

// Builds a record page from field descriptions inside one container and binds it to a dataset.
// Every control becomes a direct child of the container, which is what the required-field check
// walks. Placement is a list of rows, each naming its fields left to right with an optional
// width in columns:
//
//   {u"CODIGO DESCRICAO:3"_s, u"OBSERVACAO:4"_s}
//
// A name may also be one of the extra widgets a screen adds in code (Extra). Fields no row names
// get a full row each, after the named rows. A name that is neither a field nor an extra is an
// error when the page is built (Construir throws): a typo never moves a field silently.
class TFormCadastro final
{
public:
    static constexpr auto kClassName = "TFormCadastro";
    static constexpr auto kUnitName = "Tervalis.View.Template.FormCadastro";

    explicit TFormCadastro(QWidget* aContainer);
    ~TFormCadastro();
    TFormCadastro(const TFormCadastro&) = delete;
    TFormCadastro& operator=(const TFormCadastro&) = delete;

    void Campos(const QList<TCampoCadastro>& aCampos);
    void Disposicao(const QStringList& aLinhas);
    // A control made by the screen itself, placed by aNome like a field, with an optional caption.
    void Extra(const QString& aNome, QWidget* aWidget, const QString& aRotulo = QString());

    // Makes the controls; aEnterTab is applied to every control whose description asks for it.
    void Construir(const std::function<void(QWidget*)>& aEnterTab);
    // Binds every control to its field of aDataSet (again on a second call, e.g. a new dataset).
    void Vincular(data::DataSet* aDataSet);

    // The status box (status kind), null when the page has none.
    QCheckBox* Status() const;
    // Ticks the status box as a new record starts (its NovoInativo), and writes the box into its
    // field of aDataSet (on save).
    void StatusNovo();
    void EscreverStatus(data::DataSet* aDataSet) const;

    // The first CPF/CNPJ control (TCampoCadastro::CpfCnpj) holding an invalid number, and why;
    // null when every one is valid or empty.
    QWidget* DocumentoInvalido(QString* aMotivo = nullptr) const;

    // The control bound to a field (for the search kind: the hidden edit); null when absent.
    QWidget* Controle(const QString& aCampo) const;
    // The caption above a field's control; null for check boxes and absent fields.
    QLabel* Rotulo(const QString& aCampo) const;
    // The label showing a search field's description.
    QLabel* Descricao(const QString& aCampo) const;
    const QList<TCampoCadastro>& Campos() const { return FCampos; }
    data::FieldBinder* Binder() const { return FBinder; }

private:
    struct Celula
    {
        QString Nome;
        int Largura = 1;
    };
    struct ExtraWidget
    {
        QPointer<QWidget> Widget;
        QString Rotulo;
    };
    QWidget* criarControle(const TCampoCadastro& aCampo);
    QLabel* criarRotulo(const QString& aTexto, bool aRequerido, const QString& aNome);
    std::vector<std::vector<Celula>> linhas() const;

    QPointer<QWidget> FContainer;
    QList<TCampoCadastro> FCampos;
    QStringList FDisposicao;
    QHash<QString, ExtraWidget> FExtras;
    QHash<QString, QPointer<QWidget>> FControles;
    QHash<QString, QPointer<QLabel>> FRotulos;
    QHash<QString, QPointer<QLabel>> FDescricoes;
    QPointer<data::FieldBinder> FBinder;
    QGridLayout* FGrade = nullptr;
    QPointer<QCheckBox> FStatus;
    const TCampoCadastro* statusCampo() const;
    void verificarDocumento(QLineEdit* aEdit);
    void seguirStatus(data::DataSet* aDataSet);
};

} // namespace tervalis::views
