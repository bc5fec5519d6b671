/*
 * Turns values into the text the program writes into SQL. Money is cut at a decimal point, dates
 * use ISO order, and a CNPJ is normalised to its punctuated form.
 */
#include "core/TTervalisFormat.h"

namespace tervalis::core {

QString TTervalisFormat::ToConvert(Money aValor, int aDecimais)
{
    const QString text = aValor.toDecimalText();
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text;
    // For the text "12.3456" and aDecimais 2, point is 2 and left(5) gives "12.34". A negative
    // aDecimais counts as 0 and keeps "12.".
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

QString TTervalisFormat::CNPJ(const QString& aValue)
{
    QString chars;
    for (const QChar c : aValue) {
        if (c.isSpace() || c == u'.' || c == u'/' || c == u'-')
            continue;
        // Only ASCII letters and digits count; any other character makes the whole text come back
        // as is, trimmed and upper-cased.
        if (!((c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'Z')))
            return aValue.trimmed().toUpper();
        chars += c.toUpper();
    }
    if (chars.size() != 14)
        return aValue.trimmed().toUpper();
    // "12abc34501de35" becomes "12.ABC.345/01DE-35" as 2, 3, 3, 4 and 2 characters.
    return chars.left(2) + u'.' + chars.mid(2, 3) + u'.' + chars.mid(5, 3) + u'/' + chars.mid(8, 4) + u'-' +
           chars.mid(12, 2);
}

} // namespace tervalis::core
