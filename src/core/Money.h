#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tervalis::core {

// A money amount held as a whole count of ten-thousandths (four decimal places), so that no
// floating point ever touches an amount. Every operation that has to drop precision rounds
// half away from zero; overflow and division by zero raise ExceptionTervalis.
class Money final
{
public:
    static constexpr auto kClassName = "Money";
    static constexpr auto kUnitName = "Tervalis.Core.Money";
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() noexcept = default;

    // From a raw count of ten-thousandths.
    static constexpr Money fromRaw(std::int64_t aTenThousandths) noexcept { return Money(aTenThousandths); }
    // From whole units (reais).
    static Money fromUnits(std::int64_t aUnits);
    // From whole units and cents, e.g. fromCents(123456) is 1234,56.
    static Money fromCents(std::int64_t aCents);

    constexpr std::int64_t raw() const noexcept { return FValue; }
    constexpr bool isZero() const noexcept { return FValue == 0; }
    constexpr bool isNegative() const noexcept { return FValue < 0; }

    // Text as the user types it in the pt_BR locale: "1.234,56", "1234,5", "R$ 1.234,56", "-7".
    // Up to four decimals; grouping dots optional but, when present, in groups of three.
    static std::optional<Money> tryParse(const QString& aText);
    static Money parse(const QString& aText);

    // "###,###,##0.00" in pt_BR separators, rounded to cents: "1.234,56", "0,00", "-0,50".
    QString toString() const;
    // "R$ ###,###,##0.00": "R$ 1.234,56", "-R$ 0,50".
    QString toCurrencyString() const;

    // Decimal text with a point and no grouping, for SQL and the wire. toDecimalText writes the
    // shortest exact form ("10", "1234.5678", "-0.5"); fromDecimalText accepts an optional sign,
    // digits and an optional point with decimals (beyond four they are rounded).
    QString toDecimalText() const;
    static std::optional<Money> tryFromDecimalText(const QString& aText);
    static Money fromDecimalText(const QString& aText);
    // The same from the database's own text (UTF-8 bytes): its usual form ("-123.45", at most
    // four decimals) is read without building a QString; anything else as tryFromDecimalText.
    static std::optional<Money> tryFromDatabaseText(std::string_view aText);

    Money operator+(Money aOther) const;
    Money operator-(Money aOther) const;
    Money operator-() const;
    Money operator*(std::int64_t aFactor) const;
    // Rounded half away from zero.
    Money operator/(std::int64_t aDivisor) const;
    // this * aNumerator / aDenominator with one rounding at the end (shares, percentages).
    Money mulDiv(std::int64_t aNumerator, std::int64_t aDenominator) const;

    Money& operator+=(Money aOther) { return *this = *this + aOther; }
    Money& operator-=(Money aOther) { return *this = *this - aOther; }
    Money& operator*=(std::int64_t aFactor) { return *this = *this * aFactor; }
    Money& operator/=(std::int64_t aDivisor) { return *this = *this / aDivisor; }

    constexpr auto operator<=>(const Money&) const noexcept = default;

private:
    explicit constexpr Money(std::int64_t aValue) noexcept : FValue(aValue) {}

    QString formatCents(bool aCurrency) const;

    std::int64_t FValue = 0;
};

} // namespace tervalis::core
