#pragma once

#include <QString>

#include <memory>

namespace tervalis::model {

class IModelLogin;
using IModelLoginPtr = std::shared_ptr<IModelLogin>;

// The credential check against cad_usuario. Applying the user's permissions to the main window is
// the login controller's (controllers::TModelControleAcesso).
class IModelLogin
{
public:
    virtual ~IModelLogin() = default;
    // True when a user of that name has that password; the session store then holds the user.
    virtual bool Logar() = 0;
    virtual IModelLoginPtr Usuario(const QString& AUsuario) = 0;
    virtual IModelLoginPtr Senha(const QString& ASenha) = 0;
};

} // namespace tervalis::model
