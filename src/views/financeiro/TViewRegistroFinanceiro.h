#pragma once

namespace tervalis::views {

// Registers the finance screens (billing, payables, receivables, statement, transfers).
void RegistrarViewsFinanceiro();

} // namespace tervalis::views
