/*
 * Maps each proposal and regulation key to a factory that builds a new screen on every call. The
 * proposal and regulation master screens go to TControllerForms. The detail screens opened by
 * events go to TControllerFormsByEvents: consideration, collection point, proposal parameters and
 * regulation parameters.
 */
#include "views/propostas/TViewRegistroPropostas.h"

#include "controllers/TControllerForms.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "views/propostas/TViewPortariaParametros.h"
#include "views/propostas/TViewPropostaComercial.h"
#include "views/propostas/TViewPropostaConsideracao.h"
#include "views/propostas/TViewPropostaParametros.h"
#include "views/propostas/TViewPropostaPontoColeta.h"
#include "views/propostas/TViewResolucao.h"

namespace tervalis::views {

void RegistrarViewsPropostas()
{
    using controllers::TControllerForms;
    using controllers::TControllerFormsByEvents;
    namespace FormKeys = controllers::FormKeys;
    namespace DetailKeys = controllers::DetailKeys;
    // These lambdas own nothing. Each call returns a fresh screen, and the opener decides its
    // lifetime.
    TControllerForms::RegisterForm(FormKeys::Proposta, [] { return new TViewPropostaComercial; });
    TControllerForms::RegisterForm(FormKeys::PortariaResolucao, [] { return new TViewResolucao; });
    TControllerFormsByEvents::RegisterForm(DetailKeys::PropostaConsideracao,
                                           [] { return new TViewPropostaConsideracao; });
    TControllerFormsByEvents::RegisterForm(DetailKeys::PropostaPontoColeta,
                                           [] { return new TViewPropostaPontoColeta; });
    TControllerFormsByEvents::RegisterForm(DetailKeys::PropostaParametros,
                                           [] { return new TViewPropostaParametros; });
    TControllerFormsByEvents::RegisterForm(DetailKeys::Portaria, [] { return new TViewPortariaParametros; });
}

} // namespace tervalis::views
