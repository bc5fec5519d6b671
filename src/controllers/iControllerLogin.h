#pragma once

#include <QString>

#include <memory>

namespace tervalis::controllers {

class iControllerLogin;
using iControllerLoginPtr = std::shared_ptr<iControllerLogin>;

class iControllerLogin
{
public:
    virtual ~iControllerLogin() = default;
    virtual iControllerLoginPtr Usuario(const QString& AUsuario) = 0;
    virtual iControllerLoginPtr Senha(const QString& ASenha) = 0;
    virtual bool GetUpdate() = 0;
    virtual QString GetVersionUpdate() = 0;
    virtual QString GetVersion() = 0;
    virtual void UpdateNow() = 0;
    virtual void Login() = 0;
    virtual void LogOff() = 0;
};

} // namespace tervalis::controllers
