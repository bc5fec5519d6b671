#include "views/people/TViewEngenheiro.h"

#include "model/iModelFactory.h"
#include "reports/documents/iModelRelatorio.h"

namespace tervalis::views {

TViewEngenheiro::TViewEngenheiro(QWidget* aParent) : TViewCadastroPessoa(aParent)
{
    setWindowTitle(QStringLiteral("Engenheiro"));
    Titulo(QStringLiteral("Cadastro de Engenheiros"));
    Entidade(&model::IModelEntidadeFactory::Engenheiro);
    Pesquisa({QStringLiteral("CONSULTA")});
    Linhas({QStringLiteral("NOME"), QStringLiteral("TELEFONE"), QStringLiteral("EMAIL")});
    Campos({
        TCampoCadastro::Edit(QStringLiteral("Nome"), QStringLiteral("NOME"))
            .Obrigatorio(QStringLiteral("Nome do Engenheiro")),
        TCampoCadastro::Edit(QStringLiteral("Telefone"), QStringLiteral("TELEFONE")),
        TCampoCadastro::Edit(QStringLiteral("E-mail"), QStringLiteral("EMAIL")),
        TCampoCadastro::Memo(QStringLiteral("Observação"), QStringLiteral("OBS")),
    });
    Disposicao({QStringLiteral("NOME:2 TELEFONE EMAIL:2")});
    FormCreate();
}

void TViewEngenheiro::Imprimir() { FController->Model()->Relatorios()->RelatorioCadEngenheiro()->ShowReport(this); }

} // namespace tervalis::views
