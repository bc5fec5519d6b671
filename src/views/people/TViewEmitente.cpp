/*
 * Sets up the issuing company's own registry screen with the shared CNPJ and CEP look-ups, and a
 * search that matches its text anywhere in the name fields and the CNPJ.
 */
#include "views/people/TViewEmitente.h"

#include "controllers/iControllerForms.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace tervalis::views {

TViewEmitente::TViewEmitente(QWidget* aParent) : TViewCadastroPessoa(aParent)
{
    Tela(controllers::FormKeys::Emitente);
    Titulo(QStringLiteral("Cadastro de Emitente"));
    Linhas({QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("CNPJ")});
    auto edit = [](const char* aRotulo, const char* aCampo) {
        return TCampoCadastro::Edit(QString::fromUtf8(aRotulo), QString::fromLatin1(aCampo));
    };
    Campos({
        edit("Nome Fantasia", "NOME_FANTASIA"),
        edit("Razão Social ", "RAZAO_SOCIAL"),
        edit("CNPJ", "CNPJ"),
        edit("Insc. Municipal", "I_E_M"),
        edit("Insc. Estadual", "I_E"),
        edit("CEP", "CEP"),
        edit("Endereço", "ENDERECO"),
        edit("Nº", "NUMERO"),
        edit("Complemento", "COMPLEMENTO"),
        edit("Bairro", "BAIRRO"),
        edit("Cidade", "CIDADE"),
        edit("UF", "UF"),
        edit("Telefone", "TELEFONE"),
        edit("Celular", "CELULAR"),
        edit("E-mail", "EMIAL"),
    });
    // The e-mail field here is EMIAL, so the CNPJ look-up is told to write there instead of EMAIL.
    CriarBuscaCNPJ(QStringLiteral("EMIAL"));
    CriarBuscaCEP();
    Disposicao({QStringLiteral("NOME_FANTASIA:2 RAZAO_SOCIAL:2"), QStringLiteral("CNPJ:2 recCNPJ"),
                QStringLiteral("I_E_M:2 I_E:2"), QStringLiteral("CEP recCEP ENDERECO:2"),
                QStringLiteral("NUMERO COMPLEMENTO BAIRRO:2"), QStringLiteral("CIDADE:3 UF"),
                QStringLiteral("TELEFONE CELULAR EMIAL:2")});
    // Only the existing record is edited: no navigation bar, no new record, nothing to print.
    SemNavegacao();
    FormCreate();
    // Comes after FormCreate, once the CNPJ edit exists.
    CampoCNPJ();
}

void TViewEmitente::ParametrosPesquisa()
{
    TViewCadastroPessoa::ParametrosPesquisa();
    if (!Entidade())
        return;
    // The typed text is wrapped for a contains match: "lab" becomes "%lab%", and an empty search
    // gives "%%".
    const QString padrao = QStringLiteral("%") + TextoPesquisa() + QStringLiteral("%");
    Entidade()->Params(QStringLiteral("FANTASIA"), padrao);
    Entidade()->Params(QStringLiteral("RAZAO"), padrao);
    // The statement also filters by CNPJ; an unbound placeholder would not match the empty search.
    Entidade()->Params(QStringLiteral("CNPJ"), padrao);
}

} // namespace tervalis::views
