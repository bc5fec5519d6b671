#pragma once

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

Q_SIGNALS:
    void PedeFechar();
};

} // namespace tervalis::controllers
