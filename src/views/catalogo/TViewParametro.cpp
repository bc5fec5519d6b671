/*
 * Sets up the parameter catalogue screen with five fields on the Parametro entity. Internal code,
 * parameter and methodology are required, and the screen is searched by parameter and methodology.
 */
#include "views/catalogo/TViewParametro.h"

namespace tervalis::views {

TViewParametro::TViewParametro(QWidget* aParent) : TViewCatalogo(aParent)
{
    setWindowTitle(u"Parâmetros"_qs);
    Titulo(u"Cadastro de Parâmetros"_qs);
    Entidade(&model::IModelEntidadeFactory::Parametro);
    Relatorio(&reports::iModelRelatoriosFactory::RelatorioCadParametros);
    Pesquisa({u"PARAMETRO"_qs, u"METODOLOGIA"_qs});
    Linhas({u"PARAMETRO"_qs, u"METODOLOGIA"_qs, u"COD_INTERNO"_qs});
    Campos({TCampoCadastro::Edit(u"Código Interno"_qs, u"COD_INTERNO"_qs).Obrigatorio(u"Código Interno"_qs),
            TCampoCadastro::Edit(u"Parâmetro"_qs, u"PARAMETRO"_qs).Obrigatorio(u"Parâmetro"_qs),
            TCampoCadastro::Edit(u"Metodologia"_qs, u"METODOLOGIA"_qs).Obrigatorio(u"Metodologia"_qs),
            TCampoCadastro::Edit(u"Unidade"_qs, u"UNIDADE"_qs),
            TCampoCadastro::Edit(u"Valor"_qs, u"CUSTO"_qs)});
    // Each string is one row naming fields by the keys given to Campos. The five keys appear once
    // each across the two rows.
    Disposicao({u"COD_INTERNO PARAMETRO:3"_qs, u"METODOLOGIA:2 UNIDADE CUSTO"_qs});
    FormCreate();
}

} // namespace tervalis::views
