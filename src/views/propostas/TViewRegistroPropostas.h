#pragma once

namespace tervalis::views {

// Registers the proposal and regulation screens with the screen openers.
void RegistrarViewsPropostas();

} // namespace tervalis::views
