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
    core::iUtilsFactoryPtr Utils() override;
    iControllerLoginPtr Login() override;
    iControllerThreadPtr Thread() override;

private:
    iControllerFormsPtr FViews;
    iControllerFormsByEventsPtr FEvents;
    iControllerLoginPtr FLogin;
    model::iModelFactoryPtr FModel;
    core::iUtilsFactoryPtr FUtils;
    iControllerThreadPtr FThread;
};

} // namespace tervalis::controllers
