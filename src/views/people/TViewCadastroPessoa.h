#pragma once

#include "views/template/TViewTemplate.h"

#include <QHash>

#include <functional>

class QCheckBox;
class QToolButton;

namespace tervalis::views {

// What a CEP or CNPJ look-up answered, by result accessor ("Rua", "Bairro", "RazaoSocial", …).
using TResultadoConsulta = QHash<QString, QString>;
// Runs one look-up of the typed text; raises the application exception when it fails.
using TConsulta = std::function<TResultadoConsulta(const QString&)>;

// The registry screens of people and companies: the status box of the record page and the
// "Buscar CEP" / "Buscar CNPJ" buttons, shared by clients, suppliers, employees and the issuer.
class TViewCadastroPessoa : public TViewTemplate
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewCadastroPessoa";
    static constexpr auto kUnitName = "Tervalis.View.Cadastro.Pessoa";
    static inline const QString kAtivado = QStringLiteral("Ativado");
    static inline const QString kDesativado = QStringLiteral("Desativado");

    explicit TViewCadastroPessoa(QWidget* aParent = nullptr);

    // Replace the look-up services the buttons call (the model's CEP and CNPJ look-ups when unset).
    static void SetConsultaCEP(TConsulta aConsulta);
    static void SetConsultaCNPJ(TConsulta aConsulta);

    QToolButton* recCEP = nullptr;
    QToolButton* recCNPJ = nullptr;

    // Runs the look-ups as the buttons do.
    void BuscarCEP();
    void BuscarCNPJ();

protected:
    // Declarations for the constructor, before FormCreate.
    // The look-up buttons join the record page as "recCEP" / "recCNPJ"; the CNPJ look-up writes
    // the e-mail into aCampoEmail, and the CEP look-up writes UF only when aComUF.
    void CriarBuscaCEP(bool aComUF = true);
    void CriarBuscaCNPJ(const QString& aCampoEmail = QStringLiteral("EMAIL"));
    // The CNPJ box takes numeric and alphanumeric CNPJs: letters go in upper case and, on leaving
    // the box, fourteen letters and digits are shown and stored as "12.ABC.345/01DE-35".
    void CampoCNPJ();

private:
    // Writes the pairs (field, value) into the current record: all or none.
    void escrever(const QList<QPair<QString, QString>>& aValores);
    QString textoDe(const QString& aCampo) const;

    bool FComUF = true;
    QString FCampoEmail = QStringLiteral("EMAIL");
};

} // namespace tervalis::views
