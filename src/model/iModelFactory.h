#pragma once

#include <memory>

namespace tervalis::model {

// The model factory: one member per model family, each made on its first request and the same one
// returned afterwards. Members are added here as their families are built.
class iModelFactory
{
public:
    virtual ~iModelFactory() = default;
};
using iModelFactoryPtr = std::shared_ptr<iModelFactory>;

} // namespace tervalis::model
