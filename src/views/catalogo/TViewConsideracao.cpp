#include "views/catalogo/TViewConsideracao.h"

namespace tervalis::views {

TViewConsideracao::TViewConsideracao(QWidget* aParent) : TViewCatalogo(aParent)
{
    setWindowTitle(u"Considerações"_qs);
    Titulo(u"Cadastro de Considerações"_qs);
    Entidade(&model::IModelEntidadeFactory::Consideracoes);
    Relatorio(&reports::iModelRelatoriosFactory::RelatorioCadConsideracoes);
    Pesquisa({u"Consideracao"_qs, u"COD_INTERNO"_qs});
    Linhas({u"CONSIDERACAO"_qs, u"COD_INTERNO"_qs});
    // The text is marked as expected but a consideration may still be saved without it.
    Campos({TCampoCadastro::Edit(u"Código Interno"_qs, u"COD_INTERNO"_qs).Obrigatorio(u"Código Interno"_qs),
            TCampoCadastro::Memo(u"Consideração *"_qs, u"CONSIDERACAO"_qs)});
    FormCreate();
}

} // namespace tervalis::views
