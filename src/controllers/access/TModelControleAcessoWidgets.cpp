/*
 * Turns a menu bar into TMenuEntry values. EntradasMenuBar gives the nested tree of entries,
 * skipping separators. EntradasMenuJanela flattens that tree, adds the pop-up menus found under
 * the bar's window and lists each action once.
 */
#include "controllers/access/TModelControleAcessoWidgets.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace tervalis::controllers {

namespace {

bool separador(const QAction* AAction)
{
    // A plain "-" caption counts as a separator too.
    return AAction->isSeparator() || AAction->text() == u"-";
}

TMenuEntry entrada(QAction* AAction)
{
    TMenuEntry e;
    e.Action = AAction;
    e.Text = AAction->text();
    QMenu* menu = AAction->menu<QMenu*>();
    e.SubMenu = menu != nullptr;
    e.Name = AAction->objectName();
    // An entry whose action has no object name takes its sub-menu's name.
    if (e.Name.isEmpty() && menu)
        e.Name = menu->objectName();
    return e;
}

QList<TMenuEntry> entradas(const QList<QAction*>& AActions, QSet<const QMenu*>& AVisitados)
{
    QList<TMenuEntry> out;
    for (QAction* action : AActions) {
        if (!action || separador(action))
            continue;
        TMenuEntry e = entrada(action);
        // A sub-menu already walked is listed again without children, which also stops a menu that
        // contains itself from recursing without end.
        if (QMenu* menu = action->menu<QMenu*>(); menu && !AVisitados.contains(menu)) {
            AVisitados.insert(menu); // a menu reachable twice is walked once
            e.Children = entradas(menu->actions(), AVisitados);
        }
        out.append(e);
    }
    return out;
}

void achatar(const QList<TMenuEntry>& AEntradas, QList<TMenuEntry>& AOut, QSet<const QAction*>& AVistas)
{
    for (const TMenuEntry& e : AEntradas) {
        // Duplicate actions are dropped by pointer but still recursed into, so their children are
        // still listed.
        if (!AVistas.contains(e.Action)) {
            AVistas.insert(e.Action);
            TMenuEntry plana = e;
            plana.Children.clear();
            AOut.append(plana);
        }
        achatar(e.Children, AOut, AVistas);
    }
}

} // namespace

QList<TMenuEntry> EntradasMenuBar(QMenuBar* AMenuBar)
{
    if (!AMenuBar)
        return {};
    QSet<const QMenu*> visitados;
    return entradas(AMenuBar->actions(), visitados);
}

QList<TMenuEntry> EntradasMenuJanela(QMenuBar* AMenuBar)
{
    if (!AMenuBar)
        return {};
    QList<TMenuEntry> out;
    QSet<const QAction*> vistas;
    achatar(EntradasMenuBar(AMenuBar), out, vistas);
    // Pop-up menus are not in the bar; they are found among the window's children.
    QWidget* janela = AMenuBar->window();
    // findChildren searches the whole widget tree, so menus already under the bar show up again;
    // vistas drops their repeated actions.
    const QList<QMenu*> menus = janela->findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        // Each pop-up starts with its own visited set, which holds the pop-up itself.
        QSet<const QMenu*> visitados{menu};
        achatar(entradas(menu->actions(), visitados), out, vistas);
    }
    return out;
}

} // namespace tervalis::controllers

namespace tervalis::controllers {
QObject* ObjetoMenuBar(QMenuBar* AMenuBar)
{
    // Gives the bar as a QObject, for the QPointer that watches for its destruction.
    return AMenuBar;
}
} // namespace tervalis::controllers
