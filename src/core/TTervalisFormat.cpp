#include "core/TTervalisFormat.h"

namespace tervalis::core {

QString TTervalisFormat::ToConvert(Money aValor, int aDecimais)
{
    const QString text = aValor.toDecimalText();
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text;
    return text.left(point + 1 + qMax(0, aDecimais));
}

QString TTervalisFormat::ToDate(const QDate& aDate)
{
    return aDate.toString(QStringLiteral("yyyy-MM-dd"));
}

QString TTervalisFormat::ToDate(const QDateTime& aDateTime)
{
    return ToDate(aDateTime.date());
}

QString TTervalisFormat::ToDateTime(const QDateTime& aDateTime)
{
    return aDateTime.toString(QStringLiteral("yyyy-MM-dd HH:m:s"));
}

} // namespace tervalis::core
