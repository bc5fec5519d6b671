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

// Where a step's failure is wrapped under the step's prefix (aMensagem): a refusal met inside the
// step stays a refusal, so the user still reads a warning and not an internal error.
[[noreturn]] inline void Envolver(const std::exception& aCausa, const QString& aMensagem,
                                  const QString& aClasse, const QString& aUnidade)
{
    if (dynamic_cast<const EAvisoTervalis*>(&aCausa))
        throw EAvisoTervalis(aMensagem, aClasse, aUnidade);
    throw ExceptionTervalis(aMensagem, aClasse, aUnidade);
}

} // namespace tervalis::core
