#pragma once

#include "controllers/iController.h"

namespace tervalis::controllers {

class TController final : public iController
{
public:
    static iControllerPtr New();

    model::iModelFactoryPtr Model() override;
    core::iUtilsFactoryPtr Utils() override;
    iControllerThreadPtr Thread() override;

private:
    model::iModelFactoryPtr FModel;
    core::iUtilsFactoryPtr FUtils;
    iControllerThreadPtr FThread;
};

} // namespace tervalis::controllers
