#include "controllers/TTervalisUtilsGlobal.h"

#include "controllers/TControllerThread.h"
#include "core/TervalisSystem.h"

namespace tervalis::controllers {

iTervalisUtilsGlobalPtr TTervalisUtilsGlobal::New()
{
    return std::make_shared<TTervalisUtilsGlobal>();
}

QString TTervalisUtilsGlobal::ObterNomeUsuario()
{
    return core::SystemUserName();
}

void TTervalisUtilsGlobal::LiberarMemoria()
{
    // The runner may go out of scope: the task keeps itself alive until its end-of-task step.
    TControllerThread::New()->Mesage(kTaskName)->Thread([] { core::TrimWorkingSet(); });
}

} // namespace tervalis::controllers
