#pragma once

class QWidget;

namespace tervalis::views {

// "Mudar senha" of the start page: the logged-in user types the current password and the new one
// twice. A refusal is told and the window stays open with what was typed; true when the password
// was changed.
bool MudarSenha(QWidget* aParent);

} // namespace tervalis::views
