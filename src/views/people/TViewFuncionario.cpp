#include "views/people/TViewFuncionario.h"

#include "model/iModelFactory.h"
#include "reports/documents/iModelRelatorio.h"

#include <QDateTime>

namespace tervalis::views {

TViewFuncionario::TViewFuncionario(QWidget* aParent) : TViewCadastroPessoa(aParent)
{
    setWindowTitle(QStringLiteral("Funcionários"));
    Titulo(QStringLiteral("Cadastro de Funcionários"));
    Entidade(&model::IModelEntidadeFactory::Funcionario);
    Pesquisa({QStringLiteral("NOME")}, true);
    Linhas({QStringLiteral("NOME")});
    auto edit = [](const char* aRotulo, const char* aCampo) {
        return TCampoCadastro::Edit(QString::fromUtf8(aRotulo), QString::fromLatin1(aCampo));
    };
    Campos({
        edit("Nome Completo do funcionário", "NOME").Obrigatorio(QStringLiteral("Nome Completo do funcionário")),
        edit("CEP", "CEP"),
        edit("Endereço", "ENDERECO"),
        edit("Nº", "NUMERO"),
        edit("Complemento", "COMPLEMENTO"),
        edit("Cidade", "CIDADE"),
        edit("Telefone", "TELEFONE"),
        edit("Celular", "CELULAR").Obrigatorio(QStringLiteral("Celular")),
    });
    // No state box on this screen: the postal look-up leaves UF alone.
    CriarBuscaCEP(false);
    CriarStatusBox();
    Disposicao({QStringLiteral("NOME:3 CheckBoxStatus"), QStringLiteral("CEP recCEP ENDERECO:2"),
                QStringLiteral("NUMERO COMPLEMENTO CIDADE:2"), QStringLiteral("TELEFONE:2 CELULAR:2")});
    FormCreate();
    AcompanharStatus();
}

void TViewFuncionario::Novo()
{
    TViewCadastroPessoa::Novo();
    // After the insert: the new row would otherwise hand the box its own (empty) status.
    SetStatusBox(false);
}

void TViewFuncionario::PreencherCampos()
{
    SetCampo(QStringLiteral("DATA_CADASTRO"), QDateTime::currentDateTime());
    TViewCadastroPessoa::PreencherCampos();
}

void TViewFuncionario::Imprimir() { FController->Model()->Relatorios()->RelatorioCadFuncionarios()->ShowReport(this); }

} // namespace tervalis::views
