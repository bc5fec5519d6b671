#pragma once

#include <QString>

namespace tervalis::core {

// The login name of the process's user from the system's user database.
// Raises ExceptionTervalis when the system cannot tell.
QString SystemUserName();

// Gives freed heap back to the system and, on the UI thread, lets the UI handle pending events.
// Raises ExceptionTervalis on failure.
void TrimWorkingSet();

} // namespace tervalis::core
