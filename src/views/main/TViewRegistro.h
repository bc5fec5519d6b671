#pragma once

namespace tervalis::views {

// Tells the controllers how to reach the two top-level windows and registers every screen that
// exists under its key. Called once at start-up, before the first window.
void RegistrarViews();

} // namespace tervalis::views
