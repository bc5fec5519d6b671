/*
 * Configures the employee register screen on top of the person-register base: its screen key,
 * title, name search, list line, nine fields with two of them required, a postal look-up that
 * leaves the state alone, and the form layout, and then builds the form. PreencherCampos writes
 * the current date and time into DATA_CADASTRO, a column that has no control on this screen.
 */
#include "views/people/TViewFuncionario.h"

#include "controllers/iControllerForms.h"
#include "model/iModelFactory.h"
#include "reports/documents/iModelRelatorio.h"

#include <QDateTime>

namespace tervalis::views {

TViewFuncionario::TViewFuncionario(QWidget* aParent) : TViewCadastroPessoa(aParent)
{
    Tela(controllers::FormKeys::Funcionario);
    Titulo(QStringLiteral("Cadastro de Funcionários"));
    Pesquisa({QStringLiteral("NOME")}, true);
    Linhas({QStringLiteral("NOME")});
    // Labels are decoded as UTF-8 because they carry accents, while column names are read as
    // Latin-1.
    auto edit = [](const char* aRotulo, const char* aCampo) {
        return TCampoCadastro::Edit(QString::fromUtf8(aRotulo), QString::fromLatin1(aCampo));
    };
    Campos({
        edit("Nome Completo do funcionário", "NOME")
            .Obrigatorio(QStringLiteral("Nome Completo do funcionário")),
        edit("CEP", "CEP"),
        edit("Endereço", "ENDERECO"),
        edit("Nº", "NUMERO"),
        edit("Complemento", "COMPLEMENTO"),
        edit("Cidade", "CIDADE"),
        edit("Telefone", "TELEFONE"),
        edit("Celular", "CELULAR").Obrigatorio(QStringLiteral("Celular")),
        TCampoCadastro::Status().NovoInativo(),
    });
    // No state box on this screen: the postal look-up leaves UF alone.
    CriarBuscaCEP(false);
    // Each edit column given to Campos appears once in these layout strings, along with STATUS and
    // recCEP.
    Disposicao({QStringLiteral("NOME:3 STATUS"), QStringLiteral("CEP recCEP ENDERECO:2"),
                QStringLiteral("NUMERO COMPLEMENTO CIDADE:2"), QStringLiteral("TELEFONE:2 CELULAR:2")});
    FormCreate();
}

void TViewFuncionario::PreencherCampos()
{
    SetCampo(QStringLiteral("DATA_CADASTRO"), QDateTime::currentDateTime());
}

} // namespace tervalis::views
