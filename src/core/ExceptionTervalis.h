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

} // namespace tervalis::core
