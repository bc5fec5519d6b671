/*
 * Install creates one filter parented to the application, so it is deleted with the application,
 * and registers it as an application-wide event filter. eventFilter then passes every
 * ShortcutOverride, KeyPress and KeyRelease through ShouldSwallow and eats the Ctrl+Tab and
 * Ctrl+Backtab ones.
 */
#include "core/TCtrlTabFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace tervalis::core {

TCtrlTabFilter::TCtrlTabFilter(QObject* aParent) : QObject(aParent) {}

TCtrlTabFilter* TCtrlTabFilter::Install(QCoreApplication* aApp)
{
    // The QPointer clears itself if the filter is destroyed, so a later call installs a fresh one.
    // A different application object also gets its own filter.
    static QPointer<TCtrlTabFilter> installed;
    if (!aApp)
        return nullptr;
    if (installed && installed->parent() == aApp)
        return installed;
    installed = new TCtrlTabFilter(aApp);
    aApp->installEventFilter(installed);
    return installed;
}

bool TCtrlTabFilter::ShouldSwallow(const QKeyEvent* aEvent)
{
    const int key = aEvent->key();
    // Shift+Tab arrives as Key_Backtab, so both keys are tested. Other modifiers held together
    // with Ctrl do not change the result.
    return (key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
           aEvent->modifiers().testFlag(Qt::ControlModifier);
}

bool TCtrlTabFilter::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    switch (aEvent->type()) {
    case QEvent::ShortcutOverride:
        // Accepting the override keeps a Ctrl+Tab shortcut from firing; the key press that follows
        // is then swallowed below.
        if (ShouldSwallow(static_cast<QKeyEvent*>(aEvent))) {
            aEvent->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (ShouldSwallow(static_cast<QKeyEvent*>(aEvent)))
            return true;
        break;
    default:
        break;
    }
    // Events not swallowed go to the base handler, which passes them on.
    return QObject::eventFilter(aWatched, aEvent);
}

} // namespace tervalis::core
