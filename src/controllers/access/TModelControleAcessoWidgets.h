#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenuBar;

namespace tervalis::controllers {

// The one unit that looks inside menu widgets: the access-control classes read the main window's
// menus, and keep every menu call here.
struct TMenuEntry
{
    QAction* Action = nullptr; // the entry (for a sub-menu, the menu's own action)
    QString Name;              // component name: the action's, else its sub-menu's
    QString Text;              // caption as shown, "&" included
    QList<TMenuEntry> Children;
    bool SubMenu = false; // the entry opens a menu (even an empty one)
};

// The menu bar's entries in order, depth first, separators left out.
QList<TMenuEntry> EntradasMenuBar(QMenuBar* AMenuBar);

// Every menu entry of the window that holds the menu bar: the bar's entries and the entries of
// every menu of the window (its pop-up menus included), each once, separators left out.
QList<TMenuEntry> EntradasMenuJanela(QMenuBar* AMenuBar);

} // namespace tervalis::controllers

class QObject;
namespace tervalis::controllers {
// The menu bar as a plain object (to watch its lifetime without the widget headers).
QObject* ObjetoMenuBar(QMenuBar* AMenuBar);
} // namespace tervalis::controllers
