#pragma once

namespace tervalis::views {

// Registers the request screens (with their detail pages) and the expedition screens.
void RegistrarViewsSolicitacoes();

} // namespace tervalis::views
