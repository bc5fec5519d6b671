/*
 * Registers a factory lambda for each request and expedition screen under its key. Main screens go
 * to TControllerForms by FormKeys, and detail pages go to TControllerFormsByEvents by DetailKeys.
 * Registration only stores the lambdas; a view is built each time a controller calls one, so each
 * call yields a new instance.
 */
#include "views/solicitacoes/TViewRegistroSolicitacoes.h"

#include "controllers/TControllerForms.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "views/expedicao/TViewExpedicaoSaida.h"
#include "views/expedicao/TViewSaidaPatrimonio.h"
#include "views/solicitacoes/TViewSolicitacao.h"
#include "views/solicitacoes/TViewSolicitacaoAnalise.h"
#include "views/solicitacoes/TViewSolicitacaoParametros.h"
#include "views/solicitacoes/TViewSolicitacaoPontoColeta.h"

namespace tervalis::views {

void RegistrarViewsSolicitacoes()
{
    using controllers::TControllerForms;
    using controllers::TControllerFormsByEvents;
    namespace FormKeys = controllers::FormKeys;
    namespace DetailKeys = controllers::DetailKeys;
    // The request screen is a main form; its analysis, collection point and parameter pages are
    // detail pages.
    TControllerForms::RegisterForm(FormKeys::Solicitacao, [] { return new TViewSolicitacao; });
    TControllerFormsByEvents::RegisterForm(DetailKeys::SolicitacaoAnalise,
                                           [] { return new TViewSolicitacaoAnalise; });
    TControllerFormsByEvents::RegisterForm(DetailKeys::SolicitacaoPontoColeta,
                                           [] { return new TViewSolicitacaoPontoColeta; });
    TControllerFormsByEvents::RegisterForm(DetailKeys::SolicitacaoParametros,
                                           [] { return new TViewSolicitacaoParametros; });
    // The expedition exit screen is a main form, and its asset page is registered as its detail.
    TControllerForms::RegisterForm(FormKeys::ExpedicaoSaida, [] { return new TViewExpedicaoSaida; });
    TControllerFormsByEvents::RegisterForm(DetailKeys::ExpedicaoPatrimonio,
                                           [] { return new TViewSaidaPatrimonio; });
}

} // namespace tervalis::views
