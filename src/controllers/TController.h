/*
 * Declares the concrete controller root: a final iController whose accessors each fill one of the
 * private pointers below on first use and return it afterwards. New is the way to get one as an
 * iControllerPtr.
 */
#pragma once

#include "controllers/iController.h"

namespace tervalis::controllers {

class TController final : public iController
{
public:
    static iControllerPtr New();

    iControllerFormsPtr Views(QTabWidget* AContainerParent, TNotifyEvent AFechar) override;
    iControllerFormsByEventsPtr Events(QTabWidget* AContainerParent) override;
    model::iModelFactoryPtr Model() override;
    reports::iModelRelatoriosFactory::Ptr Relatorios() override;
    iModelControleAcessoPtr ControleAcesso() override;
    core::iUtilsFactoryPtr Utils() override;
    iControllerLoginPtr Login() override;
    iControllerThreadPtr Thread() override;

private:
    // Each pointer is null until its accessor is first called.
    iControllerFormsPtr FViews;
    iControllerFormsByEventsPtr FEvents;
    iControllerLoginPtr FLogin;
    model::iModelFactoryPtr FModel;
    reports::iModelRelatoriosFactory::Ptr FRelatorios;
    iModelControleAcessoPtr FControleAcesso;
    core::iUtilsFactoryPtr FUtils;
    iControllerThreadPtr FThread;
};

} // namespace tervalis::controllers
