#pragma once

#include "core/Money.h"

#include <QDateTime>

namespace tervalis::core {

// Values written into SQL text: money as decimal text with a point, dates and date-times.
class TTervalisFormat final
{
public:
    TTervalisFormat() = delete;

    // Decimal text with a point whatever the process locale; digits beyond aDecimais are cut, not
    // rounded. A whole amount has no separator; with aDecimais 0 a fractional one ends with ".".
    static QString ToConvert(Money aValor, int aDecimais);
    // "yyyy-mm-dd".
    static QString ToDate(const QDate& aDate);
    static QString ToDate(const QDateTime& aDateTime);
    // "yyyy-mm-dd hh:n:s": two-digit hours, minutes and seconds without leading zero.
    static QString ToDateTime(const QDateTime& aDateTime);
    // A CNPJ as it is shown and stored: "12.ABC.345/01DE-35" (letters upper-cased) when the text
    // holds fourteen letters and digits whatever its punctuation; anything else is returned
    // trimmed and upper-cased, for the validation to refuse.
    static QString CNPJ(const QString& aValue);
};

} // namespace tervalis::core
