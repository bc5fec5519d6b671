/*
 * Hands out the application's controllers and factories. Each is made on its first request and
 * kept in a member, so repeated calls on one TController return the same object. New makes a fresh
 * TController, which shares none of these objects with another instance.
 */
#include "controllers/TController.h"

#include "controllers/TControllerForms.h"
#include "controllers/TControllerLogin.h"
#include "controllers/TControllerThread.h"
#include "controllers/access/TModelControleAcesso.h"
#include "core/TUtilsFactory.h"
#include "model/TModelFactory.h"
#include "reports/documents/TModelRelatoriosFactory.h"

namespace tervalis::controllers {

iControllerPtr TController::New()
{
    return std::make_shared<TController>();
}

// Only the first call's container and close handler count; later calls return the kept FViews
// whatever they pass.
iControllerFormsPtr TController::Views(QTabWidget* AContainerParent, TNotifyEvent AFechar)
{
    if (!FViews)
        FViews = TControllerForms::New(AContainerParent, std::move(AFechar));
    return FViews;
}

// As with Views, AContainerParent is used only when FEvents is first made.
iControllerFormsByEventsPtr TController::Events(QTabWidget* AContainerParent)
{
    if (!FEvents)
        FEvents = TControllerFormsByEvents::New(AContainerParent);
    return FEvents;
}

iControllerLoginPtr TController::Login()
{
    if (!FLogin)
        FLogin = TControllerLogin::New();
    return FLogin;
}

model::iModelFactoryPtr TController::Model()
{
    if (!FModel)
        FModel = model::TModelFactory::New();
    return FModel;
}

reports::iModelRelatoriosFactory::Ptr TController::Relatorios()
{
    if (!FRelatorios)
        FRelatorios = reports::TModelRelatoriosFactory::New();
    return FRelatorios;
}

iModelControleAcessoPtr TController::ControleAcesso()
{
    if (!FControleAcesso)
        FControleAcesso = TModelControleAcesso::New();
    return FControleAcesso;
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
