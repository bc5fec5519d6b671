#pragma once

#include "controllers/iControllerThread.h"
#include "core/iUtilsFactory.h"
#include "model/iModelFactory.h"

namespace tervalis::controllers {

// The root controller every window makes for itself. Members are made on their first request and
// the same one returned afterwards; two controllers never share members.
class iController
{
public:
    virtual ~iController() = default;
    virtual model::iModelFactoryPtr Model() = 0;
    virtual core::iUtilsFactoryPtr Utils() = 0;
    virtual iControllerThreadPtr Thread() = 0;
};
using iControllerPtr = std::shared_ptr<iController>;

} // namespace tervalis::controllers
