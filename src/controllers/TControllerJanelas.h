#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenuBar;
class QWidget;

namespace tervalis::controllers {

// What the login flow needs of the login window.
class iViewLogin
{
public:
    virtual ~iViewLogin() = default;
    virtual QWidget* Janela() = 0;
    virtual void IsUpdate(bool AIsUpdate, const QString& AVersion) = 0;
};

// What the login flow needs of the main window.
class iViewMain
{
public:
    virtual ~iViewMain() = default;
    virtual QWidget* Janela() = 0;
    virtual void IsUpdate(bool AIsUpdate, const QString& AVersion) = 0;
    virtual QMenuBar* MainMenu() = 0;
    virtual QList<QAction*> ActionListMenu() = 0;
    // Stops (false) or resumes (true) the painting of the background rectangle.
    virtual void PintarFundo(bool APintar) = 0;
};

// The two top-level windows live in the views layer; it tells the controllers how to reach them.
// Each "current" function returns the window behind the global reference, or null.
struct TJanelas
{
    std::function<iViewLogin*()> Login;
    std::function<iViewLogin*()> CriarLogin;
    std::function<iViewMain*()> Main;
    std::function<iViewMain*()> CriarMain;
};

void RegistrarJanelas(TJanelas AJanelas);
const TJanelas& Janelas();

} // namespace tervalis::controllers
