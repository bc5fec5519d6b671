#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tervalis::core {

// The one exception every anticipated failure is raised as: the message a user reads, and the
// raiser's class and unit names for the log, each kept as its own field.
class ExceptionTervalis : public std::exception
{
public:
    ExceptionTervalis(const QString& aMessage, const QString& aClassName, const QString& aUnitName);
    explicit ExceptionTervalis(const QString& aMessage);

    // The message, UTF-8.
    const char* what() const noexcept override;
    QString message() const { return FMessage; }

    // Empty for the message-only form.
    const QString& ClassName() const noexcept { return FClassName; }
    const QString& UnitName() const noexcept { return FUnitName; }
    // The message under its traceable name.
    const QString& AMessage() const noexcept { return FMessage; }

private:
    QString FMessage;
    QString FClassName;
    QString FUnitName;
    std::string FWhat;
};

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
