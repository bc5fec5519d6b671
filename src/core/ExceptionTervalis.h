#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tervalis::core {

// The one exception every anticipated failure is raised as. The three-argument form packs
// "message|class|unit" into the message so that the global handler can split it again.
class ExceptionTervalis : public std::exception
{
public:
    ExceptionTervalis(const QString& aMessage, const QString& aClassName, const QString& aUnitName);
    explicit ExceptionTervalis(const QString& aMessage);

    // The packed message, UTF-8.
    const char* what() const noexcept override;
    // The packed message.
    QString message() const;

    // The separate fields; empty for the message-only form.
    const QString& ClassName() const noexcept { return FClassName; }
    const QString& UnitName() const noexcept { return FUnitName; }
    const QString& AMessage() const noexcept { return FAMessage; }

private:
    QString FClassName;
    QString FUnitName;
    QString FAMessage;
    QString FMessage;
    std::string FWhat;
};

} // namespace tervalis::core
