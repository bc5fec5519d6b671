#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;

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
    // Reads the update feed in the background and calls aResposta on the UI thread with whether an
    // update exists and its version, unless aJanela has gone by then.
    virtual void GetUpdateAsync(QObject* aJanela,
                                std::function<void(bool aUpdate, const QString& aVersion)> aResposta) = 0;
    virtual QString GetVersion() = 0;
    virtual void UpdateNow() = 0;
    virtual void Login() = 0;
    virtual void LogOff() = 0;
};

} // namespace tervalis::controllers
