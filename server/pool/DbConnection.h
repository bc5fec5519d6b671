#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "sql/Placeholders.h"

struct st_mysql;
struct st_mysql_stmt;

namespace tervalis::server {

struct DbEndpoint
{
    std::string host; // empty with a socket
    unsigned port = 3306;
    std::string socket;
    std::string schema;
    std::string user;
    std::string password;
    std::chrono::milliseconds statementTimeout{0}; // 0 = none
    unsigned connectTimeoutSeconds = 10;
    unsigned readTimeoutSeconds = 0; // 0 = the library's default (health checks use a short one)
};

// One Connector/C connection with the session settings every pooled connection shares.
class DbConnection final
{
public:
    explicit DbConnection(const DbEndpoint& endpoint); // connects; throws PoolerError
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    st_mysql* handle() const { return FMysql; }
    // Runs a statement without result (session settings, START TRANSACTION, ...); throws PoolerError.
    void run(const std::string& sql);
    // Back to a clean session: rolls back, resets (user variables, session settings, table and
    // user locks, temporary tables, statements prepared), forgets the kept statements and
    // re-applies the pool's own settings. False when that failed (the connection is then broken).
    bool reset();
    // A statement that may have left state in the session ran (see ParsedSql::touchesSession).
    void touchSession() { FSessionTouched = true; }
    // Reads what the server said about the session in its answer to a statement: a change of a
    // variable or setting (one a stored function made, say) counts as touching the session.
    void noteSessionState();
    // The session may differ from a fresh one: touched, a transaction left open or autocommit
    // off. A connection in this state is reset before it is lent again.
    bool sessionChanged() const;
    // Still connected? (a pooled connection that sat idle may point at a node that died meanwhile)
    bool alive();
    // A connection error (lost link) makes the connection unusable; the pool drops it.
    bool broken() const { return FBroken; }
    void markBroken() { FBroken = true; }
    // Throws PoolerError built from the connection's last error.
    [[noreturn]] void fail(const std::string& context = {});
    // Throws PoolerError for an error of this connection (a statement's, say); a connection-level
    // or client-library error marks the connection broken so the pool drops it.
    [[noreturn]] void failWith(unsigned code, const std::string& message);

    // The statement with its :Name placeholders turned into '?', remembered per text so a
    // repeated statement is not parsed again. Throws ParameterError for a malformed statement.
    const ParsedSql& placeholders(const std::string& sql);
    static constexpr std::size_t kPlaceholderCacheSize = 64;
    static constexpr std::size_t kPlaceholderCacheBytes = 1024 * 1024; // per connection

    // Statements kept prepared on this connection, by their text with '?' markers: a repeated
    // statement then costs the server one execute instead of a prepare, an execute and a close.
    // A cursor takes its statement out while it runs and gives it back only when it read the
    // result to the end; the least recently used one is closed when the connection keeps too many.
    st_mysql_stmt* takeStatement(const std::string& sql);
    void keepStatement(const std::string& sql, st_mysql_stmt* stmt);
    bool closeKeptStatements(); // false when there were none
    static constexpr std::size_t kKeptStatements = 32;
    static constexpr std::size_t kKeptStatementBytes = 16 * 1024; // longer texts are not kept

private:
    void applySession();

    st_mysql* FMysql = nullptr;
    DbEndpoint FEndpoint;
    bool FBroken = false;
    bool FSessionTouched = false;
    std::unordered_map<std::string, ParsedSql> FParsed;
    std::size_t FParsedBytes = 0;
    ParsedSql FUncached; // the last statement too big to keep
    struct KeptStatement
    {
        std::string sql;
        st_mysql_stmt* stmt;
    };
    std::list<KeptStatement> FKept; // the most recently used first
};

// Maps a MariaDB error number and text to the pooler's error kinds: connection-level errors are
// Unavailable (503), deadlocks and lock waits Retry (409), time limits Timeout (504).
[[noreturn]] void throwDbError(unsigned code, const std::string& message);
bool isConnectionError(unsigned code);
bool isClientLibraryError(unsigned code); // Connector/C's own codes (2xxx, 5xxx)

} // namespace tervalis::server
