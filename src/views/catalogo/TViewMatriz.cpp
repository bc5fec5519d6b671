/*
 * Sets up the Matriz catalogue screen on the Matriz entity and report. It is searched by
 * Descricao, has one required description field, and FormCreate is called last.
 */
#include "views/catalogo/TViewMatriz.h"

namespace tervalis::views {

TViewMatriz::TViewMatriz(QWidget* aParent) : TViewCatalogo(aParent)
{
    setWindowTitle(u"Matriz"_qs);
    Titulo(u"Cadastro de Matriz"_qs);
    Entidade(&model::IModelEntidadeFactory::Matriz);
    Relatorio(&reports::iModelRelatoriosFactory::RelatorioCadMatriz);
    Pesquisa({u"Descricao"_qs});
    Linhas({u"DESCRICAO"_qs});
    Campos({TCampoCadastro::Edit(u"Descrição da Matriz"_qs, u"DESCRICAO"_qs)
                .Obrigatorio(u"Descrição da Matriz"_qs)});
    FormCreate();
}

} // namespace tervalis::views
