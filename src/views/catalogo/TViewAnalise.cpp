/*
 * Declares the critical-analysis catalogue screen: its entity and report getters, search fields,
 * list lines and two required fields. FormCreate runs last, after all of these declarations.
 */
#include "views/catalogo/TViewAnalise.h"

namespace tervalis::views {

TViewAnalise::TViewAnalise(QWidget* aParent) : TViewCatalogo(aParent)
{
    setWindowTitle(u"Análise Crítica"_qs);
    Titulo(u"Cadastro de Análises Críticas"_qs);
    Entidade(&model::IModelEntidadeFactory::Analise);
    Relatorio(&reports::iModelRelatoriosFactory::RelatorioCadAnalise);
    Pesquisa({u"ANALISE"_qs, u"COD_INTERNO"_qs});
    Linhas({u"ANALISE_CRITICA"_qs, u"COD_INTERNO"_qs});
    Campos({TCampoCadastro::Edit(u"Código Interno"_qs, u"COD_INTERNO"_qs).Obrigatorio(u"Código Interno"_qs),
            TCampoCadastro::Memo(u"Análise Crítica"_qs, u"ANALISE_CRITICA"_qs).Obrigatorio(u"Análise Crítica"_qs)});
    FormCreate();
}

} // namespace tervalis::views
