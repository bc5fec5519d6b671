/*
 * Sets up the payment-method catalogue screen. It is a TViewCatalogo bound to the FormaPagamento
 * entity and its report, with one required description field. CaixaStatus is called before
 * FormCreate, which comes last.
 */
#include "views/catalogo/TViewFormaPagamento.h"

namespace tervalis::views {

TViewFormaPagamento::TViewFormaPagamento(QWidget* aParent) : TViewCatalogo(aParent)
{
    setWindowTitle(u"Forma Pagamento"_qs);
    Titulo(u"Cadastro de formas de pagamento"_qs);
    Entidade(&model::IModelEntidadeFactory::FormaPagamento);
    Relatorio(&reports::iModelRelatoriosFactory::RelatorioCadFormaPagamento);
    Pesquisa({u"CONSULTA"_qs}, true);
    Linhas({u"FORMA_PAGAMENTO"_qs, u"CODIGO"_qs});
    Campos({TCampoCadastro::Edit(u"Descrição da Forma de Pagamento"_qs, u"FORMA_PAGAMENTO"_qs)
                .Obrigatorio(u"Descrição da Forma de Pagamento"_qs)});
    CaixaStatus();
    FormCreate();
}

} // namespace tervalis::views
