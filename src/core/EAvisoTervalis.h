#pragma once

#include "core/ExceptionTervalis.h"

namespace tervalis::core {

// A user's mistake or a refused business rule (a value that cannot be read, a transfer of zero):
// the user reads it as a plain warning naming the field by its label, not as an internal error,
// and no log record is written. Everything that catches the application exception catches it too.
class EAvisoTervalis final : public ExceptionTervalis
{
public:
    using ExceptionTervalis::ExceptionTervalis;
};

// Called where a step's failure is wrapped under the step's prefix: a refusal met inside the step
// goes on as it is, in its own words, so the user still reads a warning and not an internal error.
inline void RepassarAviso(const std::exception& e)
{
    if (const auto* aviso = dynamic_cast<const EAvisoTervalis*>(&e))
        throw *aviso;
}

} // namespace tervalis::core
