#pragma once

#include <QString>

namespace tervalis::core {

// Where the files that live beside the executable are: the log, the session store.
// Tests point the base directory at a temporary folder instead.
void SetBaseDirectory(const QString& aDirectory);
QString BaseDirectory();
// The executable's file name without directory, e.g. "tervalis".
QString ExecutableName();
// "<base>/<exe>.log" when that folder (or the file) is writable, else the same name in the user's
// state folder (StateDirectory); "<base>/<exe>.lc4".
QString LogFilePath();
// "$XDG_STATE_HOME/tervalis", by default "~/.local/state/tervalis".
QString StateDirectory();
QString SessionFilePath();

} // namespace tervalis::core
