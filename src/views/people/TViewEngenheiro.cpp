/*
 * Sets up the engineer registry screen: a required name, phone, e-mail and a notes memo, with the
 * list searched through CONSULTA. It has no CNPJ field, so it creates no look-up button and does
 * not call CampoCNPJ.
 */
#include "views/people/TViewEngenheiro.h"

#include "controllers/iControllerForms.h"

#include "model/iModelFactory.h"
#include "reports/documents/iModelRelatorio.h"

namespace tervalis::views {

TViewEngenheiro::TViewEngenheiro(QWidget* aParent) : TViewCadastroPessoa(aParent)
{
    Tela(controllers::FormKeys::Engenheiro);
    Titulo(QStringLiteral("Cadastro de Engenheiros"));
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

} // namespace tervalis::views
