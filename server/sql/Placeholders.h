#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tervalis::server {

// Raised for a malformed statement or a parameter problem; the text names the parameter.
class ParameterError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A statement with its :Name placeholders turned into positional '?' markers.
// ':Name' counts only outside quotes, backticks and comments; '::', ':=' and a colon inside
// literals are left alone. The same name may occur several times. A bare '?' in code is refused
// (it would shift the bound values); "/*! ... */" comments are run by MariaDB, so they count as code.
struct ParsedSql
{
    std::string sql;                // text to prepare, '?' in place of each placeholder
    std::vector<std::string> names; // placeholder names in order of occurrence, as written
    // The statement's first word (after blanks, plain comments and opening parentheses): a read
    // (SELECT, WITH) can be run again without effect; a write (INSERT, UPDATE, DELETE, REPLACE)
    // changes rows. The pooler keeps only these prepared.
    enum class Verb { Read, Write, Other };
    Verb verb = Verb::Other;
    // The statement may leave state in its connection's session for whoever uses it next: any
    // statement but a read or a write (SET, LOCK TABLES, START TRANSACTION, CALL, ...), a variable
    // in code ("SELECT @a := 1", "... INTO @a") or a user lock (GET_LOCK). The pooler resets such
    // a connection before lending it again.
    bool touchesSession = false;
    // LOAD DATA / LOAD XML ... INFILE (the word INFILE in code; it is reserved, so never a bare
    // name): the pooler refuses it rather than have a file of its host, or the server's, read.
    bool loadsFile = false;
};

ParsedSql parsePlaceholders(std::string_view sql);

// A value for one named parameter, as it travels from the client.
struct SqlValue
{
    enum class Kind { Null, Text, Integer, Decimal, Date, DateTime, Blob };
    Kind kind = Kind::Text;
    std::string text; // Text/Decimal/Blob bytes; Integer as decimal text;
                      // Date "yyyy-mm-dd"; DateTime "yyyy-mm-dd hh:mm:ss"
};

struct NamedValue
{
    std::string name;
    SqlValue value;
};

// Orders the named values by the placeholders of `parsed` (names match without regard to
// letter case). A placeholder without a value, or a value whose name is not in the statement,
// raises ParameterError naming it; so does a name given twice.
std::vector<SqlValue> orderParameters(const ParsedSql& parsed, const std::vector<NamedValue>& values);

} // namespace tervalis::server
