#pragma once

#include <QString>

namespace tervalis::core {

// Where the files that live beside the executable are: the session store.
// Tests point the base directory at a temporary folder instead.
void SetBaseDirectory(const QString& aDirectory);
QString BaseDirectory();
// The executable's file name without directory, e.g. "tervalis".
QString ExecutableName();
// "<exe>.log" in the user's state folder (StateDirectory), made when missing.
QString LogFilePath();
// "$XDG_STATE_HOME/tervalis", by default "~/.local/state/tervalis".
QString StateDirectory();
// "<base>/<exe>.lc4".
QString SessionFilePath();

} // namespace tervalis::core
