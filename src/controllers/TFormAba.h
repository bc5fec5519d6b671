#pragma once

#include <QCloseEvent>
#include <QMetaMethod>
#include <QWidget>

namespace tervalis::controllers {

// A screen that lives in a tab: it asks to be closed through PedeFechar and the form manager that
// holds it closes the tab, as the tab's close button does. Nobody listening: the screen is a
// window of its own and closes itself.
class TFormAba : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Emits PedeFechar when a manager listens, else closes the window.
    void Fechar()
    {
        if (isSignalConnected(QMetaMethod::fromSignal(&TFormAba::PedeFechar)))
            Q_EMIT PedeFechar();
        else
            close();
    }

    // Whether the screen may go now: one holding unsaved changes asks the user first. Whatever
    // closes a screen (its tab's button, Escape, log-off, leaving the program) asks this.
    virtual bool PodeFechar() { return true; }

Q_SIGNALS:
    void PedeFechar();

protected:
    void closeEvent(QCloseEvent* AEvent) override
    {
        if (PodeFechar())
            QWidget::closeEvent(AEvent);
        else
            AEvent->ignore();
    }
};

} // namespace tervalis::controllers
