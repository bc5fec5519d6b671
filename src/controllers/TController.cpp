#include "controllers/TController.h"

#include "controllers/TControllerThread.h"
#include "core/TUtilsFactory.h"
#include "model/TModelFactory.h"

namespace tervalis::controllers {

iControllerPtr TController::New()
{
    return std::make_shared<TController>();
}

model::iModelFactoryPtr TController::Model()
{
    if (!FModel)
        FModel = model::TModelFactory::New();
    return FModel;
}

core::iUtilsFactoryPtr TController::Utils()
{
    if (!FUtils)
        FUtils = core::TUtilsFactory::New();
    return FUtils;
}

iControllerThreadPtr TController::Thread()
{
    if (!FThread)
        FThread = TControllerThread::New();
    return FThread;
}

} // namespace tervalis::controllers
