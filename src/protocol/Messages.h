#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tervalis::protocol {

// Paths of the pooler's endpoints; every one takes and answers JSON, /v1/query also binary rows
// when asked (see docs/protocol.md).
namespace path {
inline constexpr const char* kPoolers = "/v1/poolers";
inline constexpr const char* kToken = "/v1/token";
inline constexpr const char* kQuery = "/v1/query";
inline constexpr const char* kExecute = "/v1/execute";
inline constexpr const char* kApply = "/v1/apply";
inline constexpr const char* kBatch = "/v1/batch";
inline constexpr const char* kBegin = "/v1/transaction/begin";
inline constexpr const char* kCommit = "/v1/transaction/commit";
inline constexpr const char* kRollback = "/v1/transaction/rollback";
} // namespace path

// Header of a write (execute, apply, batch, commit) naming the user action it belongs to; a repeat
// with the same key gets the stored outcome instead of running again (see docs/protocol.md).
inline constexpr const char* kIdempotencyKeyHeader = "Idempotency-Key";
inline constexpr std::size_t kIdempotencyKeyMaxBytes = 128;

// One value as it travels: its kind and its text (exact, never a float).
struct Value
{
    enum class Kind { Null, Text, Integer, Decimal, Date, DateTime, Blob };
    Kind kind = Kind::Text;
    std::string text; // Integer/Decimal as decimal text; Date "yyyy-mm-dd";
                      // DateTime "yyyy-mm-dd hh:mm:ss"; Blob as raw bytes (base64 on the wire)

    static Value null() { return {Kind::Null, {}}; }
    static Value of(std::string t) { return {Kind::Text, std::move(t)}; }
    static Value date(std::string t) { return {Kind::Date, std::move(t)}; }
    bool operator==(const Value&) const = default;
};

struct Param
{
    std::string name;
    Value value;
    bool operator==(const Param&) const = default;
};

// Fields every data request may carry.
struct RequestBase
{
    std::string pooler;                // named pooler; may be empty when a handle is given
    std::optional<std::string> handle; // interactive transaction the request runs in
    std::optional<std::string> token;  // static token sent as a request field instead of a header
};

struct StatementRequest : RequestBase
{
    std::string sql;
    std::vector<Param> params;
};

struct Column
{
    std::string name;
    std::string
        type; // "integer", "bigint", "decimal", "double", "text", "blob", "date", "datetime", "time", ...
    std::uint64_t size = 0;
    unsigned decimals = 0;
    bool nullable = true;
    bool key = false; // part of the base table's primary key
    bool autoIncrement = false;
    std::string baseTable; // empty for computed columns
    std::string baseColumn;
    bool operator==(const Column&) const = default;
};

using Cell = std::optional<std::string>; // nullopt is SQL NULL
using Row = std::vector<Cell>;

struct QueryResult
{
    std::vector<Column> columns;
    std::vector<Row> rows;
    std::optional<std::string> handle; // next handle when the query ran in a transaction
};

struct ExecuteResult
{
    std::uint64_t affectedRows = 0;
    std::uint64_t lastInsertId = 0;
    std::optional<std::string> handle;
};

// Cached row changes for one update table.
struct RowChange
{
    enum class Kind { Insert, Update, Delete };
    Kind kind = Kind::Insert;
    std::vector<Param> values;   // new values (insert, update)
    std::vector<Param> original; // key fields with the values as read (update, delete)
};

struct ApplyRequest : RequestBase
{
    std::string table;
    std::vector<std::string> keyFields;
    std::string sequenceField; // filled from the server's generated key on insert; may be empty
    std::vector<RowChange> changes;
};

struct InsertedKey
{
    std::size_t change = 0; // index of the insert within the request's changes
    std::string key;        // the key the server gave the row
};

struct ApplyResult
{
    std::size_t applied = 0;
    std::vector<InsertedKey> inserted;
    std::optional<std::string> handle;
};

struct BatchStep
{
    enum class Kind { Query, Execute };
    Kind kind = Kind::Execute;
    std::string sql;
    std::vector<Param> params;
};

struct BatchRequest : RequestBase
{
    std::vector<BatchStep> steps;
};

struct BatchStepResult
{
    BatchStep::Kind kind = BatchStep::Kind::Execute;
    QueryResult query;     // Query steps
    ExecuteResult execute; // Execute steps
};

struct BatchResult
{
    std::vector<BatchStepResult> steps;
};

struct TokenRequest
{
    std::string key;
};

struct TokenResult
{
    std::string token;
    std::int64_t expiresIn = 0; // seconds
};

struct TransactionRequest : RequestBase
{
};

struct TransactionResult
{
    std::string handle; // empty after commit/rollback
};

struct PoolerList
{
    std::vector<std::string> names; // on the wire: {"Result": "a|b|c"}
};

// Error answer: kind decides the HTTP status; message is the database's or the pooler's text.
struct ErrorReply
{
    // Throttled: this client must wait before it tries again (failed logins, its share of open
    // transactions). Retry: the database gave up on the statement (deadlock, lock wait) and undid
    // it; sending the same request again is safe. KeyReused: an idempotency key sent again with
    // other content. InProgress: the first request with that key is still running; its outcome is
    // not known yet. Keep Retry last: kindFromName walks up to it.
    enum class Kind {
        BadRequest,
        Auth,
        Forbidden,
        NotFound,
        Timeout,
        Conflict,
        OverLimit,
        Database,
        Unavailable,
        KeyReused,
        InProgress,
        Throttled,
        Retry
    };
    Kind kind = Kind::Database;
    std::string message;
    std::string parameter; // the parameter a binding error is about, when any
    int code = 0;          // database error number, when any
};

int httpStatus(ErrorReply::Kind kind);
const char* kindName(ErrorReply::Kind kind);
std::optional<ErrorReply::Kind> kindFromName(std::string_view name);

} // namespace tervalis::protocol
