/*
 * Binds each finance form key to a factory passed to TControllerForms::RegisterForm; each factory
 * builds the matching screen with no parent, a fresh one on every call.
 */
#include "views/financeiro/TViewRegistroFinanceiro.h"

#include "controllers/TControllerForms.h"
#include "views/financeiro/TViewContasLista.h"
#include "views/financeiro/TViewFaturamento.h"
#include "views/financeiro/TViewTransacoes.h"

namespace tervalis::views {

void RegistrarViewsFinanceiro()
{
    using controllers::TControllerForms;
    namespace FormKeys = controllers::FormKeys;
    TControllerForms::RegisterForm(FormKeys::Faturamento, [] { return new TViewFaturamento; });
    TControllerForms::RegisterForm(FormKeys::ContasPagar, [] { return new TViewContasPagar; });
    TControllerForms::RegisterForm(FormKeys::ContasReceber, [] { return new TViewContasReceber; });
    TControllerForms::RegisterForm(FormKeys::Transacoes, [] { return new TViewTransacoes; });
    TControllerForms::RegisterForm(FormKeys::TransferenciaContas,
                                   [] { return new TViewTransferenciaContas; });
}

} // namespace tervalis::views
