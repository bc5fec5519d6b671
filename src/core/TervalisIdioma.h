#pragma once

class QCoreApplication;

namespace tervalis::core {

// The program speaks Brazilian Portuguese whatever the system's locale: the default locale
// becomes pt_BR (dates, numbers, the calendar's first day) and Qt's own texts (file dialogs,
// context menus, standard buttons) are loaded from Qt's pt_BR translations. Returns false when
// the translations are not installed (the locale is set anyway).
bool InstalarIdioma(QCoreApplication& aApp);

} // namespace tervalis::core
