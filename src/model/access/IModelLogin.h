#pragma once

#include <QList>
#include <QString>

#include <memory>

class QAction;
class QMenuBar;

namespace tervalis::model {

class IModelLogin;
using IModelLoginPtr = std::shared_ptr<IModelLogin>;

// The credential check against cad_usuario and the loading of the user's permissions.
class IModelLogin
{
public:
    virtual ~IModelLogin() = default;
    // True when a user of that name has that password; the session store then holds the user.
    virtual bool Logar() = 0;
    virtual IModelLoginPtr Usuario(const QString& AUsuario) = 0;
    virtual IModelLoginPtr Senha(const QString& ASenha) = 0;
    virtual IModelLoginPtr MainMenu(QMenuBar* AMainMenu) = 0;
    virtual IModelLoginPtr ActionList(const QList<QAction*>& AActionList) = 0;
    // LerPermissoes then AplicarPermissoes.
    virtual void CarregarPemissoes() = 0;
    // Reads the logged-in user's permission rows; touches no widget (any thread).
    virtual void LerPermissoes() = 0;
    // Applies what was read to the main menu and the action list (UI thread).
    virtual void AplicarPermissoes() = 0;
};

} // namespace tervalis::model
