#pragma once

#include "core/ExceptionTervalis.h"

#include <QString>

#include <exception>

namespace tervalis::model::clientes {

// The text of a failure without the class and unit names the application exception packs in.
inline QString TextoDoErro(const std::exception& e)
{
    if (const auto* app = dynamic_cast<const core::ExceptionTervalis*>(&e))
        return app->message();
    return QString::fromUtf8(e.what());
}

} // namespace tervalis::model::clientes
