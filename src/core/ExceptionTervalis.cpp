#include "core/ExceptionTervalis.h"

namespace tervalis::core {

ExceptionTervalis::ExceptionTervalis(const QString& aMessage, const QString& aClassName,
                                     const QString& aUnitName)
    : FClassName(aClassName), FUnitName(aUnitName), FAMessage(aMessage),
      FMessage(aMessage + u'|' + aClassName + u'|' + aUnitName), FWhat(FMessage.toStdString())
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

QString ExceptionTervalis::message() const
{
    return FMessage;
}

} // namespace tervalis::core
