#pragma once

#include "Placeholders.h"

#include <mysql.h>

#include <string>
#include <vector>

namespace tervalis::server {

// Binds ordered values to an already prepared statement. Owns every buffer the binds point at,
// so it must outlive the mysql_stmt_execute calls that use them. Values are always sent as
// bound parameters; nothing here touches SQL text.
class BoundStatement final
{
public:
    // Throws ParameterError when the count differs from the statement's markers or a value does not
    // parse as its kind (the message names the parameter when `names` is given), and
    // std::runtime_error when Connector/C refuses the binds.
    BoundStatement(MYSQL_STMT* stmt, std::vector<SqlValue> values, std::vector<std::string> names = {});

    BoundStatement(const BoundStatement&) = delete;
    BoundStatement& operator=(const BoundStatement&) = delete;

    std::size_t size() const { return FValues.size(); }
    const MYSQL_BIND* binds() const { return FBinds.data(); }

private:
    std::vector<SqlValue> FValues;
    std::vector<MYSQL_BIND> FBinds;
    std::vector<MYSQL_TIME> FTimes;
    std::vector<long long> FIntegers;
    std::vector<unsigned long> FLengths;
};

// Value parsers used by the binder, exposed for tests. Each returns false on malformed input.
bool parseInteger(std::string_view text, long long& value, bool& isUnsigned);
bool isDecimalText(std::string_view text);
bool parseDate(std::string_view text, MYSQL_TIME& out);
bool parseDateTime(std::string_view text, MYSQL_TIME& out);

} // namespace tervalis::server
