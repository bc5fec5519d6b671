#pragma once

namespace tervalis::views {

// Registers the people and company screens with the screen opener, and the client-engineer
// screen with the detail opener.
void RegistrarViewsPessoas();

} // namespace tervalis::views
