#pragma once

#include <QString>

namespace tervalis::core {

// Where the files that live beside the executable are: the log, the session store.
// Tests point the base directory at a temporary folder instead.
void SetBaseDirectory(const QString& aDirectory);
QString BaseDirectory();
// The executable's file name without directory, e.g. "tervalis".
QString ExecutableName();
// "<base>/<exe>.log" and "<base>/<exe>.lc4".
QString LogFilePath();
QString SessionFilePath();

} // namespace tervalis::core
