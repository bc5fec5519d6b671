/*
 * Implements the fixed-point Money amount. Arithmetic widens the 64-bit count of ten-thousandths
 * to a 128-bit integer, works there, and narrows back through narrow, which raises
 * ExceptionTervalis on overflow. Text comes in by three readers: tryParse for pt_BR user text,
 * tryFromDecimalText for point-decimal text, and tryFromDatabaseText, which has a byte fast path
 * and falls back to tryFromDecimalText. The first two build and range-check the raw count through
 * digitsToRaw and signedRaw. Output goes through formatCents, rounded to cents, or toDecimalText,
 * which is exact; parse and fromDecimalText throw where their try forms return nullopt.
 */
#include "core/Money.h"

#include "core/DecimalDigits.h"
#include "core/ExceptionTervalis.h"

#include <QStringList>

#include <limits>

namespace tervalis::core {

namespace {

// __int128 is a GCC/Clang extension, and __extension__ keeps pedantic builds quiet. 128 bits hold
// the product of any two int64 values.
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

[[noreturn]] void raiseOverflow()
{
    throw ExceptionTervalis(QStringLiteral("Valor monetário fora do limite."),
                            QString::fromLatin1(Money::kClassName), QString::fromLatin1(Money::kUnitName));
}

// Integer division rounded half away from zero.
i128 divRound(i128 aNum, i128 aDen)
{
    // With the divisor made positive, the sign of aNum alone picks the branch.
    if (aDen < 0) {
        aNum = -aNum;
        aDen = -aDen;
    }
    const i128 half = aDen / 2; // an exact half (even divisor) rounds away from zero
    // Examples: divRound(25, 10) gives (25+5)/10 = 3, and divRound(-25, 10) gives -((25+5)/10) =
    // -3, so 2.5 and -2.5 round away from zero. divRound(7, 3) uses half 1, giving 8/3 = 2.
    if (aNum >= 0)
        return (aNum + half) / aDen;
    return -((-aNum + half) / aDen);
}

std::int64_t narrow(i128 aValue)
{
    // Every arithmetic result passes through here, so an out-of-range value raises instead of
    // wrapping.
    if (aValue > std::numeric_limits<std::int64_t>::max() ||
        aValue < std::numeric_limits<std::int64_t>::min())
        raiseOverflow();
    return static_cast<std::int64_t>(aValue);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whole digits and up to any number of decimal digits into ten-thousandths, rounding beyond four.
std::optional<i128> digitsToRaw(const QString& aWhole, const QString& aFraction)
{
    // Empty whole and empty fraction together are not a number.
    if (aWhole.isEmpty() && aFraction.isEmpty())
        return std::nullopt;
    i128 whole = 0;
    for (QChar c : aWhole) {
        if (!isDigit(c))
            return std::nullopt;
        whole = whole * 10 + (c.unicode() - u'0');
        // The value is checked after each digit, so a long run of digits cannot overflow i128. The
        // scaled total is range-checked again in signedRaw.
        if (whole > std::numeric_limits<std::int64_t>::max())
            return std::nullopt;
    }
    i128 frac = 0;
    int i = 0;
    for (; i < aFraction.size() && i < 4; ++i) {
        if (!isDigit(aFraction[i]))
            return std::nullopt;
        frac = frac * 10 + (aFraction[i].unicode() - u'0');
    }
    // Pads to exactly four places: fraction "5" becomes 5000, that is 0,5.
    for (int k = i; k < 4; ++k)
        frac *= 10;
    bool roundUp = false;
    // Only the fifth decimal decides rounding, half up on the magnitude and so away from zero once
    // signed; later digits are only validated. Example: whole "1" with fraction "23456" gives frac
    // 2345, the fifth digit '6' rounds up, and raw is 12346.
    for (int k = 4; k < aFraction.size(); ++k) {
        if (!isDigit(aFraction[k]))
            return std::nullopt;
        if (k == 4)
            roundUp = aFraction[k] >= u'5';
    }
    return whole * Money::kScale + frac + (roundUp ? 1 : 0);
}

std::optional<Money> signedRaw(bool aNegative, std::optional<i128> aRaw)
{
    if (!aRaw)
        return std::nullopt;
    // The sign is applied after the magnitude is built. A result outside int64 gives nullopt, not
    // an exception, so the try readers stay non-throwing.
    i128 v = aNegative ? -*aRaw : *aRaw;
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Money::fromRaw(static_cast<std::int64_t>(v));
}

} // namespace

Money Money::fromUnits(std::int64_t aUnits)
{
    // Example: fromUnits(3) gives raw 30000.
    return Money(narrow(static_cast<i128>(aUnits) * kScale));
}

Money Money::fromCents(std::int64_t aCents)
{
    // One cent is kScale / 100 = 100 ten-thousandths, so fromCents(5) gives raw 500.
    return Money(narrow(static_cast<i128>(aCents) * (kScale / 100)));
}

std::optional<Money> Money::tryParse(const QString& aText)
{
    QString s = aText;
    // No-break spaces count as plain spaces, so trimming and the sign and "R$" steps see them.
    s.replace(QChar(0x00A0), u' ');
    s = s.trimmed();
    bool negative = false;
    auto takeSign = [&] {
        if (s.startsWith(u'-')) {
            negative = true;
            s = s.mid(1).trimmed();
        } else if (s.startsWith(u'+')) {
            s = s.mid(1).trimmed();
        }
    };
    takeSign();
    // The sign may come before or after "R$": "-R$ 1,00" and "R$ -1,00" both read as negative. A
    // second minus after one already taken stays in s and fails the digit check.
    if (s.startsWith(QStringLiteral("R$"))) {
        s = s.mid(2).trimmed();
        if (!negative)
            takeSign();
    }
    if (s.isEmpty())
        return std::nullopt;

    const qsizetype comma = s.indexOf(u',');
    // A second comma is refused, as in "1,2,3".
    if (comma >= 0 && s.indexOf(u',', comma + 1) >= 0)
        return std::nullopt;
    QString whole = comma >= 0 ? s.left(comma) : s;
    const QString fraction = comma >= 0 ? s.mid(comma + 1) : QString();
    // A trailing comma, as in "12,", is refused.
    if (comma >= 0 && fraction.isEmpty())
        return std::nullopt;
    // Here more than four decimals is refused, while the decimal-text readers round it instead.
    if (fraction.size() > 4)
        return std::nullopt;
    if (whole.contains(u'.')) {
        // Grouping must be well formed: 1 to 3 digits, then groups of exactly three.
        const QStringList groups = whole.split(u'.');
        // "1.234.567" is accepted. "1234.567" (first group of four) and "1.23" (short group) are
        // refused. The characters in the groups are checked later, in digitsToRaw.
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return std::nullopt;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3)
                return std::nullopt;
        whole = groups.join(QString());
    }
    // An empty whole part reads as zero, so ",5" parses as 0,5.
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return signedRaw(negative, digitsToRaw(whole, fraction));
}

Money Money::parse(const QString& aText)
{
    if (auto m = tryParse(aText))
        return *m;
    throw ExceptionTervalis(QStringLiteral("Valor monetário inválido: ") + aText,
                            QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

QString Money::formatCents(bool aCurrency) const
{
    // Rounds to cents first. Raw -5000 gives -50 cents and prints "-0,50". Raw -49 rounds to 0
    // cents and prints "0,00" with no sign.
    const i128 cents = divRound(FValue, kScale / 100);
    const bool negative = cents < 0;
    // An unsigned 128-bit magnitude lets the whole and fraction split ignore the sign.
    u128 abs = negative ? static_cast<u128>(-cents) : static_cast<u128>(cents);
    const unsigned fraction = static_cast<unsigned>(abs % 100);
    u128 whole = abs / 100;

    QString digits;
    do {
        digits.prepend(QChar(u'0' + static_cast<char16_t>(whole % 10)));
        whole /= 10;
    } while (whole != 0);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A dot goes before each digit whose count of remaining digits is a multiple of three:
        // "1234567" becomes "1.234.567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u'.';
        grouped += digits[i];
    }
    // The sign goes before the currency symbol, giving "-R$ 0,50".
    QString out = negative ? QStringLiteral("-") : QString();
    if (aCurrency)
        out += QStringLiteral("R$ ");
    out += grouped + u',' + QChar(u'0' + fraction / 10) + QChar(u'0' + fraction % 10);
    return out;
}

QString Money::toString() const
{
    return formatCents(false);
}

QString Money::toCurrencyString() const
{
    return formatCents(true);
}

QString Money::toDecimalText() const
{
    const bool negative = FValue < 0;
    // 0ULL minus the value takes the magnitude in unsigned arithmetic, which also covers the int64
    // minimum.
    const unsigned long long abs =
        negative ? 0ULL - static_cast<unsigned long long>(FValue) : static_cast<unsigned long long>(FValue);
    QString out = negative ? QStringLiteral("-") : QString();
    out += QString::number(abs / kScale);
    unsigned long long frac = abs % kScale;
    if (frac != 0) {
        // Left-pads to four places, then drops trailing zeros. Example: raw 10500 has frac 500,
        // which becomes "0500", then "05", giving "1.05".
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        out += u'.' + f;
    }
    return out;
}

std::optional<Money> Money::tryFromDecimalText(const QString& aText)
{
    QString s = aText.trimmed();
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.startsWith(u'-');
        s = s.mid(1);
    }
    const qsizetype point = s.indexOf(u'.');
    const QString whole = point >= 0 ? s.left(point) : s;
    const QString fraction = point >= 0 ? s.mid(point + 1) : QString();
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // An empty whole before the point reads as zero, so ".5" is 0.5. "5." reads as 5. Decimals
    // beyond four are rounded in digitsToRaw.
    return signedRaw(negative, digitsToRaw(whole.isEmpty() ? QStringLiteral("0") : whole, fraction));
}

std::optional<Money> Money::tryFromDatabaseText(std::string_view aText)
{
    std::string_view s = aText;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    const auto point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    // The fast path takes only the plain form. At most 14 whole digits keeps w * kScale inside
    // int64, and at most four decimals are allowed, with no bare trailing point.
    // DecimalDigitsValue refuses any non-digit, such as a second point or a '+'.
    if (!whole.empty() && whole.size() <= 14 && fraction.size() <= 4 &&
        (point == std::string_view::npos || !fraction.empty())) {
        const std::int64_t w = DecimalDigitsValue(whole), f = DecimalDigitsValue(fraction);
        // Scales the fraction by its length. Example: "-123.45" gives w 123 and f 45, so raw is
        // 1230000 + 45*100 = 1234500, then negated. An empty fraction adds 0.
        static constexpr std::int64_t kPad[] = {10000, 1000, 100, 10, 1};
        if (w >= 0 && f >= 0) {
            const std::int64_t raw = w * kScale + f * kPad[fraction.size()];
            return fromRaw(negative ? -raw : raw);
        }
    }
    // Anything the fast path refused, such as a '+', spaces, five or more decimals or a longer
    // whole part, goes through the QString reader.
    return tryFromDecimalText(QString::fromUtf8(aText.data(), static_cast<qsizetype>(aText.size())));
}

Money Money::fromDecimalText(const QString& aText)
{
    if (auto m = tryFromDecimalText(aText))
        return *m;
    throw ExceptionTervalis(QStringLiteral("Valor decimal inválido: ") + aText,
                            QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

Money Money::operator+(Money aOther) const
{
    // The sum is taken in 128 bits and narrowed, so overflow raises instead of wrapping. The same
    // holds for subtraction, negation and multiplication below.
    return Money(narrow(static_cast<i128>(FValue) + aOther.FValue));
}

Money Money::operator-(Money aOther) const
{
    return Money(narrow(static_cast<i128>(FValue) - aOther.FValue));
}

Money Money::operator-() const
{
    return Money(narrow(-static_cast<i128>(FValue)));
}

Money Money::operator*(std::int64_t aFactor) const
{
    return Money(narrow(static_cast<i128>(FValue) * aFactor));
}

Money Money::operator/(std::int64_t aDivisor) const
{
    // Division reuses mulDiv, so it rounds the same way: raw 10 / 4 gives 3, since 2.5 rounds away
    // from zero.
    return mulDiv(1, aDivisor);
}

Money Money::mulDiv(std::int64_t aNumerator, std::int64_t aDenominator) const
{
    if (aDenominator == 0)
        throw ExceptionTervalis(QStringLiteral("Divisão de valor monetário por zero."),
                                QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    // Multiplies before dividing, in 128 bits, with a single rounding. Example: raw 12345 with
    // mulDiv(15, 100) gives 185175 / 100, which is 1851.75 and rounds to 1852.
    return Money(narrow(divRound(static_cast<i128>(FValue) * aNumerator, aDenominator)));
}

} // namespace tervalis::core
