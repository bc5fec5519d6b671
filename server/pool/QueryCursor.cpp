#include "pool/QueryCursor.h"

#include <mysql.h>

#include <charconv>
#include <cstring>

#include "pool/DbConnection.h"
#include "pool/PoolerError.h"
#include "sql/Binder.h"
#include "sql/Placeholders.h"

namespace tervalis::server {

namespace {

constexpr unsigned kUnsupportedPs = 1295; // ER_UNSUPPORTED_PS
constexpr unsigned long kInitialBuffer = 256;
constexpr unsigned kTooManyPrepared = 1461; // ER_MAX_PREPARED_STMT_COUNT_REACHED

// A kept statement to prepare afresh: the server no longer knows it as prepared, or could not
// prepare it again after a change of its tables (none of it ran); or, for a read only, its
// answer came with another number of columns than before (Connector/C then refuses it after it
// ran; closing the statement reads the rest of that answer).
bool isStaleStatement(unsigned code, ParsedSql::Verb verb)
{
    return code == 1243                                        // ER_UNKNOWN_STMT_HANDLER
           || code == 1615                                     // ER_NEED_REPREPARE
           || code == 2030                                     // CR_NO_PREPARE_STMT
           || (code == 2057 && verb == ParsedSql::Verb::Read); // CR_NEW_STMT_METADATA
}

SqlValue toSqlValue(const protocol::Value& v)
{
    SqlValue out;
    out.text = v.text;
    switch (v.kind) {
    case protocol::Value::Kind::Null:
        out.kind = SqlValue::Kind::Null;
        break;
    case protocol::Value::Kind::Text:
        out.kind = SqlValue::Kind::Text;
        break;
    case protocol::Value::Kind::Integer:
        out.kind = SqlValue::Kind::Integer;
        break;
    case protocol::Value::Kind::Decimal:
        out.kind = SqlValue::Kind::Decimal;
        break;
    case protocol::Value::Kind::Date:
        out.kind = SqlValue::Kind::Date;
        break;
    case protocol::Value::Kind::DateTime:
        out.kind = SqlValue::Kind::DateTime;
        break;
    case protocol::Value::Kind::Blob:
        out.kind = SqlValue::Kind::Blob;
        break;
    }
    return out;
}

const char* typeName(enum_field_types t, bool binary)
{
    switch (t) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_YEAR:
        return "integer";
    case MYSQL_TYPE_LONGLONG:
        return "bigint";
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return "decimal";
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return "double";
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return "date";
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return "datetime";
    case MYSQL_TYPE_TIME:
        return "time";
    case MYSQL_TYPE_BIT:
        return "bit";
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_GEOMETRY:
        return binary ? "blob" : "text";
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VARCHAR:
        return binary ? "blob" : "text";
    default:
        return "text";
    }
}

protocol::Column describeField(const MYSQL_FIELD& f)
{
    protocol::Column c;
    const bool binary = f.charsetnr == 63;
    c.name.assign(f.name, f.name_length);
    c.type = typeName(f.type, binary && (f.flags & BINARY_FLAG) &&
                                  (f.type == MYSQL_TYPE_BLOB || f.type == MYSQL_TYPE_TINY_BLOB ||
                                   f.type == MYSQL_TYPE_MEDIUM_BLOB || f.type == MYSQL_TYPE_LONG_BLOB ||
                                   f.type == MYSQL_TYPE_VAR_STRING || f.type == MYSQL_TYPE_STRING ||
                                   f.type == MYSQL_TYPE_VARCHAR));
    c.size = f.length;
    if (!binary) {
        if (const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(f.charsetnr);
            cs && cs->char_maxlen > 1)
            c.size = f.length / cs->char_maxlen;
    }
    // 39 (NOT_FIXED_DEC) means "no fixed decimals": strings, floats without a scale.
    c.decimals = f.decimals >= 31 ? 0 : f.decimals;
    c.nullable = !(f.flags & NOT_NULL_FLAG);
    c.key = (f.flags & PRI_KEY_FLAG) != 0;
    c.autoIncrement = (f.flags & AUTO_INCREMENT_FLAG) != 0;
    if (f.org_table)
        c.baseTable.assign(f.org_table, f.org_table_length);
    if (f.org_name)
        c.baseColumn.assign(f.org_name, f.org_name_length);
    return c;
}

// Columns read in their binary form and written as text here: Connector/C would print them with
// sprintf, which was a fifth of the pooler's work on big results. The text is the same as the
// server's own (zero-filled integers stay text, for their padding).
enum class Native : unsigned char { Text, Signed, Unsigned, Date, DateTime };

Native nativeOf(const MYSQL_FIELD& f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
        if (f.flags & ZEROFILL_FLAG)
            return Native::Text;
        return (f.flags & UNSIGNED_FLAG) ? Native::Unsigned : Native::Signed;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return Native::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return Native::DateTime;
    default:
        return Native::Text;
    }
}

char* digits(char* out, unsigned long value, int width)
{
    for (int k = width - 1; k >= 0; --k) {
        out[k] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// "YYYY-MM-DD", or "YYYY-MM-DD hh:mm:ss[.ffffff]" with as many fraction digits as the column has.
std::size_t formatTime(char* out, const MYSQL_TIME& t, bool withTime, unsigned fraction)
{
    char* p = digits(out, t.year, 4);
    *p++ = '-';
    p = digits(p, t.month, 2);
    *p++ = '-';
    p = digits(p, t.day, 2);
    if (withTime) {
        *p++ = ' ';
        p = digits(p, t.hour, 2);
        *p++ = ':';
        p = digits(p, t.minute, 2);
        *p++ = ':';
        p = digits(p, t.second, 2);
        if (fraction > 0 && fraction <= 6) {
            char micro[6];
            digits(micro, t.second_part, 6);
            *p++ = '.';
            std::memcpy(p, micro, fraction);
            p += fraction;
        }
    }
    return static_cast<std::size_t>(p - out);
}

} // namespace

struct QueryCursor::Impl
{
    std::vector<Native> native;
    std::vector<std::int64_t> ints;
    std::vector<MYSQL_TIME> times;
    MYSQL_STMT* stmt = nullptr;
    MYSQL_RES* textResult = nullptr; // text protocol fallback
    MYSQL_ROW textRow = nullptr;
    unsigned long* textLengths = nullptr;
    std::unique_ptr<BoundStatement> params;
    std::vector<MYSQL_BIND> binds;
    std::vector<std::vector<char>> buffers;
    std::vector<unsigned long> lengths;
    std::vector<my_bool> nulls;
    std::vector<my_bool> errors;
    std::vector<std::string> overflow; // cells longer than their buffer, this row
    std::vector<bool> overflowed;
    bool done = false;
    // The result was read to the end (or there was none): the statement can run again as it is.
    bool reusable = false;
    std::string sql; // the statement's text with '?' markers, its key among the kept ones
    ParsedSql::Verb verb = ParsedSql::Verb::Other;
    std::uint64_t affected = 0;
    std::uint64_t insertId = 0;
};

QueryCursor::QueryCursor(DbConnection& conn, const std::string& sql,
                         const std::vector<protocol::Param>& params, std::size_t maxRows)
    : FImpl(std::make_unique<Impl>()), FConn(conn), FMaxRows(maxRows)
{
    try {
        prepare(sql, params);
    } catch (...) {
        // The destructor does not run for a cursor that failed here: free the statement now, so
        // failed requests do not pile up open statements on the server.
        if (FImpl->stmt)
            mysql_stmt_close(FImpl->stmt);
        if (FImpl->textResult)
            mysql_free_result(FImpl->textResult);
        throw;
    }
}

QueryCursor::~QueryCursor()
{
    if (MYSQL_STMT* stmt = FImpl->stmt) {
        // Kept: reads, and writes without an answer of rows (one that answers rows, as with
        // RETURNING, could not be run again safely after its table changed).
        const bool keep = FImpl->verb == ParsedSql::Verb::Read ||
                          (FImpl->verb == ParsedSql::Verb::Write && FColumns.empty());
        if (keep && FImpl->reusable && !FConn.broken() && !mysql_stmt_more_results(stmt)) {
            mysql_stmt_free_result(stmt);
            FConn.keepStatement(FImpl->sql, stmt);
        } else {
            mysql_stmt_close(stmt); // reads whatever rows were left
        }
    }
    if (FImpl->textResult)
        mysql_free_result(FImpl->textResult);
    // Further result sets (procedures) are drained so the connection can be used again.
    MYSQL* m = FConn.handle();
    while (mysql_more_results(m) && mysql_next_result(m) == 0)
        if (MYSQL_RES* r = mysql_store_result(m))
            mysql_free_result(r);
}

void QueryCursor::prepare(const std::string& sql, const std::vector<protocol::Param>& params)
{
    const ParsedSql* parsed = nullptr;
    std::vector<SqlValue> ordered;
    try {
        parsed = &FConn.placeholders(sql);
        std::vector<NamedValue> named;
        named.reserve(params.size());
        for (const auto& p : params)
            named.push_back({p.name, toSqlValue(p.value)});
        ordered = orderParameters(*parsed, named);
    } catch (const ParameterError& e) {
        throw PoolerError(PoolerError::Kind::BadRequest, e.what());
    }
    if (parsed->names.size() > kMaxPlaceholders)
        throw PoolerError(PoolerError::Kind::OverLimit,
                          "instrução com " + std::to_string(parsed->names.size()) +
                              " parâmetros passa do limite de " + std::to_string(kMaxPlaceholders) +
                              " parâmetros por instrução");
    if (parsed->loadsFile)
        throw PoolerError(PoolerError::Kind::Forbidden,
                          "LOAD DATA/LOAD XML ... INFILE não é aceito: o pooler não lê arquivos para um "
                          "cliente; envie as linhas em INSERT com parâmetros");
    // Before it runs: a statement that fails halfway may have changed the session all the same.
    if (parsed->touchesSession)
        FConn.touchSession();

    FImpl->verb = parsed->verb;
    if (parsed->verb != ParsedSql::Verb::Other)
        FImpl->sql = parsed->sql;
    if (MYSQL_STMT* kept = FImpl->sql.empty() ? nullptr : FConn.takeStatement(parsed->sql)) {
        FImpl->stmt = kept;
        bindParameters(ordered, parsed->names);
        if (mysql_stmt_execute(kept) != 0) {
            const unsigned code = mysql_stmt_errno(kept);
            if (!isStaleStatement(code, parsed->verb))
                FConn.failWith(code, mysql_stmt_error(kept));
            mysql_stmt_close(kept);
            FImpl->stmt = nullptr;
        }
    }
    if (!FImpl->stmt) {
        unsigned code = executeAfresh(*parsed, ordered);
        // The server's limit on prepared statements, reached with some kept here: they give way
        // (nothing ran, the prepare was refused).
        if (code == kTooManyPrepared && FConn.closeKeptStatements()) {
            mysql_stmt_close(FImpl->stmt);
            FImpl->stmt = nullptr;
            code = executeAfresh(*parsed, ordered);
        }
        if (code == kUnsupportedPs && parsed->names.empty()) {
            mysql_stmt_close(FImpl->stmt);
            FImpl->stmt = nullptr;
            runText(parsed->sql);
            return;
        }
        if (code != 0)
            FConn.failWith(code, mysql_stmt_error(FImpl->stmt));
    }
    // A write's answer says whether the session changed (a stored function it called set a
    // variable, say); the end of rows read one at a time is not passed on by Connector/C.
    FConn.noteSessionState();
    FImpl->affected = mysql_stmt_affected_rows(FImpl->stmt);
    FImpl->insertId = mysql_stmt_insert_id(FImpl->stmt);
    describe();
    // A statement that answers rows changed none; Connector/C reports (my_ulonglong)-1 for it.
    if (!FColumns.empty()) {
        FImpl->affected = 0;
        bindResult();
    } else {
        FImpl->done = true;
        FImpl->reusable = true;
    }
}

// Prepares and executes in one round trip (prepare and execute go to the server together);
// returns the statement's error code, 0 when it ran. Parameters bigger than the sockets surely
// hold go after the prepare's answer was read instead: sent at once, the server would stop
// reading them while it writes a big answer to the prepare (a description per parameter and per
// column), and both sides would wait for each other until the server gave up.
unsigned QueryCursor::executeAfresh(const ParsedSql& parsed, const std::vector<SqlValue>& ordered)
{
    FImpl->stmt = mysql_stmt_init(FConn.handle());
    if (!FImpl->stmt)
        FConn.fail();
    std::size_t bytes = 0;
    for (const SqlValue& v : ordered)
        bytes += v.text.size() + 16; // the value, its type and length (a date's binary form)
    if (bytes > kOneTripParameterBytes) {
        if (mysql_stmt_prepare(FImpl->stmt, parsed.sql.data(), parsed.sql.size()) != 0)
            return mysql_stmt_errno(FImpl->stmt);
        bindParameters(ordered, parsed.names);
        if (mysql_stmt_execute(FImpl->stmt) != 0)
            return mysql_stmt_errno(FImpl->stmt);
        return 0;
    }
    unsigned int count = static_cast<unsigned int>(parsed.names.size());
    if (mysql_stmt_attr_set(FImpl->stmt, STMT_ATTR_PREBIND_PARAMS, &count) != 0)
        FConn.failWith(mysql_stmt_errno(FImpl->stmt), mysql_stmt_error(FImpl->stmt));
    bindParameters(ordered, parsed.names);
    if (mariadb_stmt_execute_direct(FImpl->stmt, parsed.sql.data(), parsed.sql.size()) != 0)
        return mysql_stmt_errno(FImpl->stmt);
    return 0;
}

void QueryCursor::bindParameters(const std::vector<SqlValue>& ordered, const std::vector<std::string>& names)
{
    try {
        FImpl->params = std::make_unique<BoundStatement>(FImpl->stmt, ordered, names);
    } catch (const ParameterError& e) {
        throw PoolerError(PoolerError::Kind::BadRequest, e.what());
    } catch (const std::exception& e) {
        throw PoolerError(PoolerError::Kind::Database, e.what());
    }
}

void QueryCursor::runText(const std::string& sql)
{
    MYSQL* m = FConn.handle();
    if (mysql_real_query(m, sql.data(), sql.size()) != 0)
        FConn.fail();
    FImpl->textResult = mysql_use_result(m);
    FImpl->affected = mysql_affected_rows(m);
    FImpl->insertId = mysql_insert_id(m);
    if (!FImpl->textResult) {
        if (mysql_field_count(m) != 0)
            FConn.fail();
        FImpl->done = true;
        return;
    }
    FImpl->affected = 0;
    const unsigned n = mysql_num_fields(FImpl->textResult);
    const MYSQL_FIELD* fields = mysql_fetch_fields(FImpl->textResult);
    for (unsigned i = 0; i < n; ++i) {
        FColumns.push_back(describeField(fields[i]));
        FBlob.push_back(FColumns.back().type == "blob");
    }
}

void QueryCursor::describe()
{
    MYSQL_RES* meta = mysql_stmt_result_metadata(FImpl->stmt);
    if (!meta)
        return;
    const unsigned n = mysql_num_fields(meta);
    const MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    for (unsigned i = 0; i < n; ++i) {
        FColumns.push_back(describeField(fields[i]));
        FBlob.push_back(FColumns.back().type == "blob");
        FImpl->native.push_back(nativeOf(fields[i]));
    }
    mysql_free_result(meta);
}

void QueryCursor::bindResult()
{
    const std::size_t n = FColumns.size();
    Impl& d = *FImpl;
    d.binds.assign(n, MYSQL_BIND{});
    d.buffers.resize(n);
    d.lengths.assign(n, 0);
    d.nulls.assign(n, 0);
    d.errors.assign(n, 0);
    d.overflow.assign(n, {});
    d.overflowed.assign(n, false);
    d.ints.assign(n, 0);
    d.times.assign(n, MYSQL_TIME{});
    for (std::size_t i = 0; i < n; ++i) {
        MYSQL_BIND& b = d.binds[i];
        b.length = &d.lengths[i];
        b.is_null = &d.nulls[i];
        b.error = &d.errors[i];
        const Native kind = d.native[i];
        if (kind != Native::Text) {
            d.buffers[i].resize(40); // the cell's text, written at each fetch
            const bool isTime = kind == Native::Date || kind == Native::DateTime;
            b.buffer_type = kind == Native::Date       ? MYSQL_TYPE_DATE
                            : kind == Native::DateTime ? MYSQL_TYPE_DATETIME
                                                       : MYSQL_TYPE_LONGLONG;
            b.buffer = isTime ? static_cast<void*>(&d.times[i]) : static_cast<void*>(&d.ints[i]);
            b.buffer_length = isTime ? sizeof(MYSQL_TIME) : sizeof(std::int64_t);
            b.is_unsigned = kind == Native::Unsigned;
            continue;
        }
        // Every column comes back as text: exact decimals, 64-bit integers and dates as written.
        const unsigned long want =
            FColumns[i].type == "text" || FColumns[i].type == "blob"
                ? kInitialBuffer
                : static_cast<unsigned long>(std::min<std::uint64_t>(FColumns[i].size + 40, 400));
        d.buffers[i].resize(want);
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = d.buffers[i].data();
        b.buffer_length = want;
    }
    if (mysql_stmt_bind_result(d.stmt, d.binds.data()) != 0)
        FConn.failWith(mysql_stmt_errno(d.stmt), mysql_stmt_error(d.stmt));
}

bool QueryCursor::fetch()
{
    Impl& d = *FImpl;
    if (d.done)
        return false;
    if (d.textResult) {
        d.textRow = mysql_fetch_row(d.textResult);
        if (!d.textRow) {
            d.done = true;
            if (mysql_errno(FConn.handle()) != 0)
                FConn.fail();
            return false;
        }
        d.textLengths = mysql_fetch_lengths(d.textResult);
    } else {
        const int rc = mysql_stmt_fetch(d.stmt);
        if (rc == MYSQL_NO_DATA) {
            d.done = true;
            d.reusable = true;
            return false;
        }
        if (rc == 1) {
            d.done = true;
            // An error that ends the rows (a time-out, a kill) is kept on the connection, not on
            // the statement: read it from there, or it would reach the client as an empty error.
            unsigned code = mysql_stmt_errno(d.stmt);
            std::string text = mysql_stmt_error(d.stmt);
            if (code == 0) {
                code = mysql_errno(FConn.handle());
                text = mysql_error(FConn.handle());
            }
            FConn.failWith(code, text);
        }
        for (std::size_t i = 0; i < FColumns.size(); ++i) {
            d.overflowed[i] = false;
            if (d.native[i] != Native::Text) {
                if (!d.nulls[i])
                    d.lengths[i] = formatNative(i);
                continue;
            }
            if (!d.nulls[i] && d.lengths[i] > d.binds[i].buffer_length) {
                // Longer than the buffer: fetch the whole cell, and grow the buffer for later rows.
                std::string& big = d.overflow[i];
                big.resize(d.lengths[i]);
                MYSQL_BIND one{};
                unsigned long len = 0;
                one.buffer_type = MYSQL_TYPE_STRING;
                one.buffer = big.data();
                one.buffer_length = static_cast<unsigned long>(big.size());
                one.length = &len;
                if (mysql_stmt_fetch_column(d.stmt, &one, static_cast<unsigned>(i), 0) != 0)
                    FConn.failWith(mysql_stmt_errno(d.stmt), mysql_stmt_error(d.stmt));
                d.overflowed[i] = true;
            }
        }
        bool grow = false;
        for (std::size_t i = 0; i < FColumns.size(); ++i)
            if (d.overflowed[i] && d.lengths[i] <= 65536 && d.lengths[i] > d.binds[i].buffer_length) {
                d.buffers[i].resize(d.lengths[i] * 2);
                d.binds[i].buffer = d.buffers[i].data();
                d.binds[i].buffer_length = static_cast<unsigned long>(d.buffers[i].size());
                grow = true;
            }
        if (grow)
            mysql_stmt_bind_result(d.stmt, d.binds.data());
    }
    if (++FRows > FMaxRows) {
        d.done = true;
        throw PoolerError(PoolerError::Kind::OverLimit,
                          "o resultado passa do limite de " + std::to_string(FMaxRows) + " linhas do pooler");
    }
    return true;
}

bool QueryCursor::isNull(std::size_t column) const
{
    if (FImpl->textResult)
        return FImpl->textRow[column] == nullptr;
    return FImpl->nulls[column] != 0;
}

std::size_t QueryCursor::formatNative(std::size_t column)
{
    Impl& d = *FImpl;
    char* out = d.buffers[column].data();
    switch (d.native[column]) {
    case Native::Signed:
        return static_cast<std::size_t>(std::to_chars(out, out + 40, d.ints[column]).ptr - out);
    case Native::Unsigned:
        return static_cast<std::size_t>(
            std::to_chars(out, out + 40, static_cast<std::uint64_t>(d.ints[column])).ptr - out);
    case Native::Date:
        return formatTime(out, d.times[column], false, 0);
    case Native::DateTime:
        return formatTime(out, d.times[column], true, FColumns[column].decimals);
    case Native::Text:
        break;
    }
    return 0;
}

std::string_view QueryCursor::cell(std::size_t column) const
{
    const Impl& d = *FImpl;
    if (d.textResult)
        return {d.textRow[column], d.textLengths[column]};
    if (d.overflowed[column])
        return d.overflow[column];
    return {d.buffers[column].data(), d.lengths[column]};
}

std::uint64_t QueryCursor::affectedRows() const
{
    return FImpl->affected;
}
std::uint64_t QueryCursor::lastInsertId() const
{
    return FImpl->insertId;
}

protocol::QueryResult runQuery(DbConnection& conn, const std::string& sql,
                               const std::vector<protocol::Param>& params, std::size_t maxRows)
{
    QueryCursor cursor(conn, sql, params, maxRows);
    protocol::QueryResult out;
    out.columns = cursor.columns();
    while (cursor.fetch()) {
        protocol::Row row;
        row.reserve(out.columns.size());
        for (std::size_t i = 0; i < out.columns.size(); ++i) {
            if (cursor.isNull(i))
                row.emplace_back(std::nullopt);
            else
                row.emplace_back(std::string(cursor.cell(i)));
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

protocol::ExecuteResult runExecute(DbConnection& conn, const std::string& sql,
                                   const std::vector<protocol::Param>& params)
{
    QueryCursor cursor(conn, sql, params, static_cast<std::size_t>(-1));
    // Rows of a statement that answers some are read here, not dropped unread: an error that comes
    // with them (a time-out, say) must fail the request.
    while (cursor.fetch()) {
    }
    protocol::ExecuteResult out;
    out.affectedRows = cursor.affectedRows();
    out.lastInsertId = cursor.lastInsertId();
    return out;
}

} // namespace tervalis::server
