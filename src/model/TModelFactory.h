#pragma once

#include "model/iModelFactory.h"

namespace tervalis::model {

class TModelFactory final : public iModelFactory
{
public:
    static iModelFactoryPtr New();
};

} // namespace tervalis::model
