#pragma once

#include "core/ExceptionTervalis.h"

namespace tervalis::core {

// A write whose outcome is not known: it was sent, and the answer was lost, late or abandoned by
// the user. It may have been stored. Sending it again with the same idempotency key is safe (the
// pooler answers a repeat with the stored outcome), so the user is asked to save again.
class EGravacaoIncerta final : public ExceptionTervalis
{
public:
    static inline const QString kMensagem =
        QStringLiteral("Não foi possível confirmar a gravação: o servidor não respondeu a tempo. "
                       "Salve novamente para confirmar; a gravação não será duplicada.");
    EGravacaoIncerta()
        : ExceptionTervalis(kMensagem, QStringLiteral("EGravacaoIncerta"),
                            QStringLiteral("Tervalis.Core.Exception"))
    {
    }
};

} // namespace tervalis::core
