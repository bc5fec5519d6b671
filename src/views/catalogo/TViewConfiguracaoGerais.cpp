/*
 * Sets up the general-settings screen, which edits the single settings record whose CODIGO is 1.
 * The screen has no navigation. ParametrosPesquisa replaces the base search with that fixed
 * filter, and Salvar validates and posts, applies and refreshes the record in one step. Apart from
 * the required declaration field, every field is a plain edit box.
 */
#include "views/catalogo/TViewConfiguracaoGerais.h"

#include "controllers/iControllerForms.h"

#include "core/TValidFilds.h"

namespace tervalis::views {

TViewConfiguracaoGerais::TViewConfiguracaoGerais(QWidget* aParent) : TViewCatalogo(aParent)
{
    Tela(controllers::FormKeys::ConfiguracaoGerais);
    Titulo(u"Configurações Gerais do Sistema"_qs);
    Linhas({u"EMPRESA"_qs});
    SemNavegacao();
    // This is a shorthand for an edit box with no required check. That is why, among all these
    // fields, only SOLICITACAO_DECLARACAO is marked Obrigatorio.
    auto e = [](const QString& aRotulo, const QString& aCampo) {
        return TCampoCadastro::Edit(aRotulo, aCampo);
    };
    Campos({
        e(u"Proposta - Telefone"_qs, u"PROPOSTA_TELEFONE"_qs),
        e(u"Proposta - E-mail"_qs, u"PROPOSTA_EMAIL"_qs),
        e(u"Proposta - Cidade"_qs, u"PROPOSTA_CIDADE"_qs),
        TCampoCadastro::Memo(u"Solicitação - Declaração"_qs, u"SOLICITACAO_DECLARACAO"_qs)
            .Obrigatorio(u"Declaração"_qs),
        e(u"Revisão - FO-47 "_qs, u"FO_047"_qs),
        e(u"Revisão - FO-47 Assinatura"_qs, u"FO_047_ASSINATURTA"_qs),
        e(u"Revisão - FO-47 Valor Ponto"_qs, u"FO_047_VALOR_PONTO"_qs),
        e(u"Revisão - FO-47 Valor Total"_qs, u"FO_047_VALOR_TOTAL"_qs),
        e(u"Revisão - FO-47 Valor Un."_qs, u"FO_047_VALOR_UNITARIO"_qs),
        e(u"Revisão - FO-49"_qs, u"FO_049_REV"_qs),
        e(u"Revisão - FO-49A"_qs, u"FO_049_A_REV"_qs),
        e(u"Revisão - FO005"_qs, u"FO_005_REV"_qs),
        e(u"Revisão - FO102A"_qs, u"FO_102A_REV"_qs),
        e(u"Revisão - FO102B"_qs, u"FO_102B_REV"_qs),
        e(u"Revisão - FO102C"_qs, u"FO_102C_REV"_qs),
        e(u"Revisão - FO102D"_qs, u"FO_102D_REV"_qs),
        e(u"Revisão - FO-49 Declaração"_qs, u"FO_049_DECLARACAO_REV"_qs),
        e(u"Revisão - FO-49 Incerteza"_qs, u"FO_049_INCERTEZA_REV"_qs),
        e(u"Empresa"_qs, u"EMPRESA"_qs),
    });
    Disposicao({u"PROPOSTA_TELEFONE PROPOSTA_EMAIL PROPOSTA_CIDADE"_qs, u"SOLICITACAO_DECLARACAO:3"_qs,
                u"FO_047 FO_047_ASSINATURTA FO_047_VALOR_PONTO"_qs,
                u"FO_047_VALOR_TOTAL FO_047_VALOR_UNITARIO FO_049_REV"_qs,
                u"FO_049_A_REV FO_005_REV FO_102A_REV"_qs, u"FO_102B_REV FO_102C_REV FO_102D_REV"_qs,
                u"FO_049_DECLARACAO_REV FO_049_INCERTEZA_REV EMPRESA"_qs});
    FormCreate();
}

// Unlike TViewBancos, this does not call the base ParametrosPesquisa, so the search text adds
// nothing and only CODIGO 1 is listed.
void TViewConfiguracaoGerais::ParametrosPesquisa()
{
    // Only the system's own settings record is ever listed.
    Entidade()->Params(u"CODIGO"_qs, u"1"_qs);
}

void TViewConfiguracaoGerais::Salvar()
{
    // Validation runs before anything is posted.
    ValidarCadastro();
    // The order is fixed: Post stores the edit in the dataset, ApplyUpdates sends it on, and
    // Refresh reloads the record.
    Entidade()->Post()->ApplyUpdates()->Refresh();
}

} // namespace tervalis::views
