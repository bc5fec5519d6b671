/*
 * Sets up the supplier registry screen: required internal code and supplier name, company, tax and
 * address fields, the status box and both look-up buttons, with a searchable list.
 */
#include "views/people/TViewFornecedores.h"

#include "controllers/iControllerForms.h"
#include "model/iModelFactory.h"
#include "reports/documents/iModelRelatorio.h"

#include <QLineEdit>

namespace tervalis::views {

TViewFornecedores::TViewFornecedores(QWidget* aParent) : TViewCadastroPessoa(aParent)
{
    Tela(controllers::FormKeys::Fornecedores);
    Titulo(QStringLiteral("Cadastro de Fornecedores"));
    Pesquisa({QStringLiteral("CONSULTA")}, true);
    Linhas({QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("FORNECEDOR"), QStringLiteral("CNPJ")});
    auto edit = [](const char* aRotulo, const char* aCampo) {
        return TCampoCadastro::Edit(QString::fromUtf8(aRotulo), QString::fromLatin1(aCampo));
    };
    Campos({
        edit("Código Interno", "COD_INTERNO").Obrigatorio(QStringLiteral("Código Interno")),
        edit("Nome do Fornecedor", "FORNECEDOR").Obrigatorio(QStringLiteral("Nome do Fornecedor")),
        edit("Nome Fantasia", "NOME_FANTASIA"),
        edit("Razão Social ", "RAZAO_SOCIAL"),
        edit("CNPJ", "CNPJ"),
        edit("Insc. Municipal", "INSCRICAO_MUNICIPAL"),
        edit("Insc. Estadual", "INSCRICAO_ESTADUAL"),
        edit("CEP", "CEP"),
        edit("Endereço", "ENDERECO"),
        edit("Nº", "NUMERO"),
        edit("Complemento", "COMPLEMENTO"),
        edit("Bairro", "BAIRRO"),
        edit("Cidade", "CIDADE"),
        edit("UF", "UF"),
        edit("Telefone", "TELEFONE"),
        edit("Celular", "CELULAR"),
        edit("E-mail", "EMAIL"),
        TCampoCadastro::Status(),
    });
    // Created before Disposicao, which places recCNPJ beside CNPJ and the status box, and recCEP
    // beside CEP; the CNPJ look-up writes its e-mail to EMAIL by default.
    CriarBuscaCNPJ();
    CriarBuscaCEP();
    Disposicao({QStringLiteral("COD_INTERNO FORNECEDOR:3"), QStringLiteral("NOME_FANTASIA:2 RAZAO_SOCIAL:2"),
                QStringLiteral("CNPJ:2 recCNPJ STATUS"),
                QStringLiteral("INSCRICAO_MUNICIPAL:2 INSCRICAO_ESTADUAL:2"),
                QStringLiteral("CEP recCEP ENDERECO:2"), QStringLiteral("NUMERO COMPLEMENTO BAIRRO:2"),
                QStringLiteral("CIDADE:3 UF"), QStringLiteral("TELEFONE CELULAR EMAIL:2")});
    FormCreate();
    // Runs after FormCreate, so the CNPJ edit exists when CampoCNPJ looks for it.
    CampoCNPJ();
}

} // namespace tervalis::views
