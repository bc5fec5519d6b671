#include "model/TModelFactory.h"

namespace tervalis::model {

iModelFactoryPtr TModelFactory::New()
{
    return std::make_shared<TModelFactory>();
}

} // namespace tervalis::model
