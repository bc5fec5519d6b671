/*
 * Stores the message, class and unit names, and caches the message's UTF-8 bytes in FWhat, so
 * what() returns a pointer that lives as long as the exception.
 */
#include "core/ExceptionTervalis.h"

namespace tervalis::core {

ExceptionTervalis::ExceptionTervalis(const QString& aMessage, const QString& aClassName,
                                     const QString& aUnitName)
    : FMessage(aMessage), FClassName(aClassName), FUnitName(aUnitName), FWhat(aMessage.toStdString())
{
}

ExceptionTervalis::ExceptionTervalis(const QString& aMessage)
    : FMessage(aMessage), FWhat(aMessage.toStdString())
{
}

const char* ExceptionTervalis::what() const noexcept
{
    return FWhat.c_str();
}

} // namespace tervalis::core
