#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Messages.h"

struct st_mysql_stmt;
struct st_mysql_res;

namespace tervalis::server {

class DbConnection;
struct SqlValue;
struct ParsedSql;

// One statement run on one connection with its :Name parameters bound (never spliced).
// Rows are fetched one at a time from the server (unbuffered), so memory does not grow with the
// result. Statements MariaDB cannot prepare fall back to the text protocol when they have no
// parameters.
class QueryCursor final
{
public:
    // Prepares, binds and executes; throws PoolerError (bad request for parameter problems,
    // database/timeout for the server's refusals).
    QueryCursor(DbConnection& conn, const std::string& sql, const std::vector<protocol::Param>& params,
                std::size_t maxRows);
    ~QueryCursor();
    QueryCursor(const QueryCursor&) = delete;
    QueryCursor& operator=(const QueryCursor&) = delete;

    bool hasResult() const { return !FColumns.empty(); }
    const std::vector<protocol::Column>& columns() const { return FColumns; }
    // Next row; false at the end. Throws PoolerError (over limit past maxRows, or a database error).
    bool fetch();
    bool isNull(std::size_t column) const;
    std::string_view cell(std::size_t column) const;
    bool isBlob(std::size_t column) const { return FBlob[column]; }
    std::size_t rowCount() const { return FRows; }

    std::uint64_t affectedRows() const;
    std::uint64_t lastInsertId() const;

    // Placeholders of one statement (each occurrence counts): far below the server's 65,535 and
    // far above any statement the client makes. Past it: OverLimit, before the database is asked.
    static constexpr std::size_t kMaxPlaceholders = 10000;
    // Parameters up to this size travel with the prepare in one round trip (see executeAfresh).
    static constexpr std::size_t kOneTripParameterBytes = 8 * 1024;

private:
    void prepare(const std::string& sql, const std::vector<protocol::Param>& params);
    unsigned executeAfresh(const ParsedSql& parsed, const std::vector<SqlValue>& ordered);
    void bindParameters(const std::vector<SqlValue>& ordered, const std::vector<std::string>& names);
    void runText(const std::string& sql);
    void describe();
    void bindResult();
    std::size_t formatNative(std::size_t column); // writes a binary cell as text; returns its length

    struct Impl;
    std::unique_ptr<Impl> FImpl;
    DbConnection& FConn;
    std::vector<protocol::Column> FColumns;
    std::vector<bool> FBlob;
    std::size_t FMaxRows;
    std::size_t FRows = 0;
};

// Buffered helpers for small results (batch steps, transactions).
protocol::QueryResult runQuery(DbConnection& conn, const std::string& sql,
                               const std::vector<protocol::Param>& params, std::size_t maxRows);
protocol::ExecuteResult runExecute(DbConnection& conn, const std::string& sql,
                                   const std::vector<protocol::Param>& params);

} // namespace tervalis::server
