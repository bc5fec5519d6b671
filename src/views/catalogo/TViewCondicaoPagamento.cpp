/*
 * Sets up the payment-terms screen. Its payment-method field is filled through a search of active
 * methods, which writes both the code and the description into the record.
 */
#include "views/catalogo/TViewCondicaoPagamento.h"

#include "controllers/iControllerForms.h"

#include "views/search/TUtilsPesquisa.h"

#include <QFrame>

namespace tervalis::views {

TViewCondicaoPagamento::TViewCondicaoPagamento(QWidget* aParent) : TViewCatalogo(aParent)
{
    Tela(controllers::FormKeys::CondicaoPagamento);
    Titulo(u"Cadastro de Condições de Pagamento"_qs);
    Pesquisa({u"CONSULTA"_qs}, true);
    Linhas({u"CONDICAO_PAGAMENTO"_qs, u"desc_Pagamento"_qs});
    Campos({
        TCampoCadastro::Edit(u"Descrição da Condição do Pagamento"_qs, u"CONDICAO_PAGAMENTO"_qs)
            .Obrigatorio(u"Descrição da Condição do Pagamento"_qs),
        TCampoCadastro::Edit(u"Max Parcelas"_qs, u"MAX_PARCELA"_qs)
            .Obrigatorio(u"Número Maximo de Parcelas"_qs),
        TCampoCadastro::ComboBox(u"Periodicidade"_qs, u"PERIODICIDADE"_qs, {{u"MENSAL"_qs, {}}}),
        TCampoCadastro::Pesquisa(u"Forma de Pagamento"_qs, u"FORMA_PAGAMENTO"_qs, u"desc_Pagamento"_qs,
                                 [this] { PesquisarFormaPagamento(); })
            .Obrigatorio(u"Forma de Pagamento"_qs)
            .TextoBotao(u"Pesquisar Forma de Pagamento"_qs),
        TCampoCadastro::Status(),
    });
    Disposicao({u"CONDICAO_PAGAMENTO:3 MAX_PARCELA"_qs, u"PERIODICIDADE FORMA_PAGAMENTO:3"_qs, u"STATUS"_qs});
    FormCreate();
}

void TViewCondicaoPagamento::PesquisarFormaPagamento()
{
    TUtilsPesquisa::New()
        ->TituloPesquisa(u"Pesquisa de Formas de Pagamento"_qs)
        ->ParamStatus(TParamStatus::sAtivo, true)
        ->Execute(Fundo(), TTipoPesquisa::PFormaPagamento, [this](iExecuteInterfacePtr aEscolha) {
            // QString::toInt gives 0 for a code that is not numeric, so such a pick stores 0.
            SetCampo(u"FORMA_PAGAMENTO"_qs, aEscolha->Codigo().toInt());
            SetCampo(u"desc_Pagamento"_qs, aEscolha->Nome());
        });
}

} // namespace tervalis::views
