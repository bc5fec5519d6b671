#pragma once

#include <QObject>

class QCoreApplication;
class QKeyEvent;

namespace tervalis::core {

// Application-wide filter that swallows Tab and Shift+Tab, presses and releases alike, while Ctrl
// is held, so that Ctrl+Tab never switches tabs or moves focus. Everything else passes.
class TCtrlTabFilter final : public QObject
{
    Q_OBJECT
public:
    explicit TCtrlTabFilter(QObject* aParent = nullptr);

    // Installs the filter on aApp once; later calls do nothing. Returns the installed filter.
    static TCtrlTabFilter* Install(QCoreApplication* aApp);
    static bool ShouldSwallow(const QKeyEvent* aEvent);

    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
};

} // namespace tervalis::core
