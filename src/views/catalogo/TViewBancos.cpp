/*
 * Sets up the banks catalogue screen from its registry key, with one row holding the COMPE code
 * and name.
 */
#include "views/catalogo/TViewBancos.h"

#include "controllers/iControllerForms.h"

#include <QLineEdit>

namespace tervalis::views {

TViewBancos::TViewBancos(QWidget* aParent) : TViewCatalogo(aParent)
{
    Tela(controllers::FormKeys::Bancos);
    Titulo(u"Cadastro de Bancos"_qs);
    Pesquisa({u"Consulta"_qs});
    Linhas({u"banco"_qs, u"codCOMPE"_qs});
    Campos({TCampoCadastro::Edit(u"Código COMPE"_qs, u"codCOMPE"_qs).Obrigatorio(u"Código COMPE"_qs),
            TCampoCadastro::Edit(u"Nome do banco"_qs, u"banco"_qs).Obrigatorio(u"Nome do Banco"_qs)});
    Disposicao({u"codCOMPE banco:3"_qs});
    FormCreate();
}

void TViewBancos::ParametrosPesquisa()
{
    // The base parameters are set first. The COMPE parameter is then added with the raw search
    // text, not a pattern.
    TViewCatalogo::ParametrosPesquisa();
    // A COMPE code is matched as typed, never as a pattern.
    Entidade()->Params(u"COMPE"_qs, TextoPesquisa());
}

} // namespace tervalis::views
