/*
 * Maps each people-screen key to a factory lambda that returns a new screen on every call. Five
 * screens go to the form controller, and the client-engineer screen goes to the event-driven
 * detail controller.
 */
#include "views/people/TViewRegistroPessoas.h"

#include "controllers/TControllerForms.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "views/people/TViewCliente.h"
#include "views/people/TViewClientesEngenheiro.h"
#include "views/people/TViewEmitente.h"
#include "views/people/TViewEngenheiro.h"
#include "views/people/TViewFornecedores.h"
#include "views/people/TViewFuncionario.h"

namespace tervalis::views {

void RegistrarViewsPessoas()
{
    using controllers::TControllerForms;
    namespace FormKeys = controllers::FormKeys;
    TControllerForms::RegisterForm(FormKeys::Clientes, [] { return new TViewCliente; });
    TControllerForms::RegisterForm(FormKeys::Engenheiro, [] { return new TViewEngenheiro; });
    TControllerForms::RegisterForm(FormKeys::Fornecedores, [] { return new TViewFornecedores; });
    TControllerForms::RegisterForm(FormKeys::Funcionario, [] { return new TViewFuncionario; });
    TControllerForms::RegisterForm(FormKeys::Emitente, [] { return new TViewEmitente; });
    // The client-engineer screen is filed under a detail key with the event-driven controller, not
    // with TControllerForms.
    controllers::TControllerFormsByEvents::RegisterForm(controllers::DetailKeys::ClienteEngenheiro,
                                                        [] { return new TViewClientesEngenheiro; });
}

} // namespace tervalis::views
