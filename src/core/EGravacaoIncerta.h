#pragma once

#include "core/ExceptionTervalis.h"

namespace tervalis::core {

// A write whose outcome is not known: it was sent, and the answer was lost, late or abandoned by
// the user. It may have been stored. Where sending it again is safe (a save kept with its
// idempotency key, an operation that finds out it is done already) the user is asked to save
// again; elsewhere to check first.
class EGravacaoIncerta final : public ExceptionTervalis
{
public:
    static inline const QString kMensagem =
        QStringLiteral("Não foi possível confirmar a gravação: o servidor não respondeu a tempo. "
                       "Salve novamente para confirmar; a gravação não será duplicada.");
    static inline const QString kMensagemConferir =
        QStringLiteral("Não foi possível confirmar a gravação: o servidor não respondeu a tempo. "
                       "Confira se ela foi feita antes de repetir a operação.");
    explicit EGravacaoIncerta(const QString& AMensagem = kMensagem)
        : ExceptionTervalis(AMensagem, QStringLiteral("EGravacaoIncerta"),
                            QStringLiteral("Tervalis.Core.Exception"))
    {
    }
};

} // namespace tervalis::core
