/*
 * Turns client-supplied parameter texts into MariaDB Connector/C binds for a prepared statement.
 * The parsers check each kind's text and fill a MYSQL_TIME or integer, and the BoundStatement
 * constructor stores the results in member vectors that its MYSQL_BIND entries point at. Every
 * check happens before mysql_stmt_bind_param is called, so a bad value throws ParameterError and
 * nothing is bound.
 */
#include "Binder.h"

#include <charconv>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace tervalis::server {

namespace {

// Reads 1..maxDigits decimal digits at text[pos].
bool readNumber(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits,
                unsigned& value)
{
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<unsigned>(text[pos] - '0');
        ++pos;
    }
    // Succeeds only when at least minDigits digits were read. Reading stops after maxDigits, so
    // any further digit is left for the caller's next check: "20245-01-01" reads 2024 as the year,
    // then fails on the '-' test.
    return pos - start >= minDigits;
}

bool expect(std::string_view text, std::size_t& pos, char c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

bool readDate(std::string_view text, std::size_t& pos, MYSQL_TIME& out)
{
    unsigned y = 0, m = 0, d = 0;
    if (!readNumber(text, pos, 4, 4, y) || !expect(text, pos, '-') || !readNumber(text, pos, 1, 2, m) ||
        !expect(text, pos, '-') || !readNumber(text, pos, 1, 2, d))
        return false;
    // year_month_day::ok() rejects impossible dates such as 2023-02-30 or month 13 that the digit
    // counts alone would let through.
    const std::chrono::year_month_day ymd{std::chrono::year(static_cast<int>(y)), std::chrono::month(m),
                                          std::chrono::day(d)};
    if (!ymd.ok())
        return false;
    // Zeroing leaves hour, minute, second and fraction at 0, which is what lets parseDateTime
    // return a bare date as midnight.
    std::memset(&out, 0, sizeof out);
    out.year = y;
    out.month = m;
    out.day = d;
    out.time_type = MYSQL_TIMESTAMP_DATE;
    return true;
}

std::string describe(std::size_t index, const std::vector<std::string>& names)
{
    // A named parameter is quoted by its name; otherwise it is given by its 1-based position, so
    // index 2 reads "nº 3".
    if (index < names.size())
        return "'" + names[index] + "'";
    return "nº " + std::to_string(index + 1);
}

} // namespace

bool parseInteger(std::string_view text, long long& value, bool& isUnsigned)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // A leading '+' is skipped because std::from_chars does not take it; "+" alone is then empty
    // and refused.
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return false;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && ptr == last) {
        isUnsigned = false;
        return true;
    }
    // The signed parse failed, for instance on 18446744073709551615, which is above LLONG_MAX; the
    // unsigned parse keeps its bits in a long long, and isUnsigned tells the bind how to read
    // them. A negative value never reaches here successfully, since unsigned from_chars refuses
    // '-'.
    unsigned long long u = 0;
    auto [uptr, uec] = std::from_chars(first, last, u);
    if (uec == std::errc() && uptr == last) {
        value = static_cast<long long>(u);
        isUnsigned = true;
        return true;
    }
    return false;
}

bool isDecimalText(std::string_view text)
{
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        ++pos;
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ++pos;
            ++digits;
        }
    }
    // Digits on either side of the point count together, so "-.5" and "5." pass while ".", "-" and
    // "" fail; exponents are not accepted.
    return digits > 0 && pos == text.size();
}

bool parseDate(std::string_view text, MYSQL_TIME& out)
{
    std::size_t pos = 0;
    return readDate(text, pos, out) && pos == text.size();
}

bool parseDateTime(std::string_view text, MYSQL_TIME& out)
{
    std::size_t pos = 0;
    if (!readDate(text, pos, out))
        return false;
    if (pos == text.size()) { // a bare date is midnight
        out.time_type = MYSQL_TIMESTAMP_DATETIME;
        return true;
    }
    // Date and time may be split by a space or by ISO's 'T'.
    if (text[pos] != ' ' && text[pos] != 'T')
        return false;
    ++pos;
    // Hours, minutes and seconds may come without leading zeros ("hh:n:s").
    unsigned h = 0, mi = 0, s = 0;
    if (!readNumber(text, pos, 1, 2, h) || !expect(text, pos, ':') || !readNumber(text, pos, 1, 2, mi) ||
        !expect(text, pos, ':') || !readNumber(text, pos, 1, 2, s))
        return false;
    if (h > 23 || mi > 59 || s > 59)
        return false;
    unsigned long micro = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        const std::size_t start = pos;
        // At most six fraction digits are read; a seventh is left over and makes the later end
        // check fail.
        while (pos < text.size() && pos - start < 6 && text[pos] >= '0' && text[pos] <= '9') {
            micro = micro * 10 + static_cast<unsigned long>(text[pos] - '0');
            ++pos;
        }
        if (pos == start)
            return false;
        // The fraction is scaled to microseconds: ".5" becomes 500000 and ".123" becomes 123000.
        for (std::size_t k = pos - start; k < 6; ++k)
            micro *= 10;
    }
    if (pos != text.size())
        return false;
    out.hour = h;
    out.minute = mi;
    out.second = s;
    out.second_part = micro;
    out.time_type = MYSQL_TIMESTAMP_DATETIME;
    return true;
}

// The values are moved into FValues first, so text buffers are bound from the member copies that
// live as long as this object.
BoundStatement::BoundStatement(MYSQL_STMT* stmt, std::vector<SqlValue> values, std::vector<std::string> names)
    : FValues(std::move(values))
{
    if (stmt == nullptr)
        throw std::invalid_argument("BoundStatement: instrução não preparada");
    const unsigned long expected = mysql_stmt_param_count(stmt);
    if (expected != FValues.size())
        throw ParameterError("a instrução espera " + std::to_string(expected) + " parâmetro(s), recebeu " +
                             std::to_string(FValues.size()));

    const std::size_t n = FValues.size();
    // Sized once up front: the binds keep pointers into these vectors.
    FBinds.assign(n, MYSQL_BIND{});
    FTimes.assign(n, MYSQL_TIME{});
    FIntegers.assign(n, 0);
    FLengths.assign(n, 0);

    for (std::size_t k = 0; k < n; ++k) {
        SqlValue& v = FValues[k];
        MYSQL_BIND& b = FBinds[k];
        auto bindBytes = [&](enum_field_types type) {
            FLengths[k] = static_cast<unsigned long>(v.text.size());
            b.buffer_type = type;
            // The bind points straight into the string owned by FValues, with its length held in
            // FLengths[k].
            b.buffer = v.text.data();
            b.buffer_length = FLengths[k];
            b.length = &FLengths[k];
        };
        switch (v.kind) {
        case SqlValue::Kind::Null:
            // A NULL needs no buffer; the zeroed bind is otherwise left as it is.
            b.buffer_type = MYSQL_TYPE_NULL;
            break;
        case SqlValue::Kind::Text:
            bindBytes(MYSQL_TYPE_STRING);
            break;
        case SqlValue::Kind::Blob:
            bindBytes(MYSQL_TYPE_BLOB);
            break;
        case SqlValue::Kind::Decimal:
            if (!isDecimalText(v.text))
                throw ParameterError("valor decimal inválido para o parâmetro " + describe(k, names));
            bindBytes(MYSQL_TYPE_NEWDECIMAL);
            break;
        case SqlValue::Kind::Integer: {
            bool isUnsigned = false;
            if (!parseInteger(v.text, FIntegers[k], isUnsigned))
                throw ParameterError("valor inteiro inválido para o parâmetro " + describe(k, names));
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &FIntegers[k];
            b.is_unsigned = isUnsigned;
            break;
        }
        case SqlValue::Kind::Date:
            if (!parseDate(v.text, FTimes[k]))
                throw ParameterError("data inválida para o parâmetro " + describe(k, names));
            b.buffer_type = MYSQL_TYPE_DATE;
            b.buffer = &FTimes[k];
            break;
        case SqlValue::Kind::DateTime:
            if (!parseDateTime(v.text, FTimes[k]))
                throw ParameterError("data e hora inválidas para o parâmetro " + describe(k, names));
            b.buffer_type = MYSQL_TYPE_DATETIME;
            b.buffer = &FTimes[k];
            break;
        }
    }
    // With no parameters the bind call is skipped.
    if (n > 0 && mysql_stmt_bind_param(stmt, FBinds.data()) != 0)
        throw std::runtime_error(std::string("falha ao associar parâmetros: ") + mysql_stmt_error(stmt));
}

} // namespace tervalis::server
