#include "pool/DbConnection.h"

#include <mysql.h>

#include "managed/ConnectionHandle.h"
#include "pool/PoolerError.h"

namespace tervalis::server {

namespace {
constexpr unsigned kStatementTimeout = 1969; // ER_STATEMENT_TIMEOUT
constexpr unsigned kLockWaitTimeout = 1205;  // ER_LOCK_WAIT_TIMEOUT
constexpr unsigned kDeadlock = 1213;         // ER_LOCK_DEADLOCK
constexpr unsigned kQueryInterrupted = 1317; // ER_QUERY_INTERRUPTED
} // namespace

bool isConnectionError(unsigned code)
{
    switch (code) {
    case 1047: // ER_UNKNOWN_COM_ERROR: a cluster node not ready (outside the primary component)
    case 1053: // ER_SERVER_SHUTDOWN
    case 1152: // ER_ABORTING_CONNECTION
    case 1927: // ER_CONNECTION_KILLED
    case 4031: // ER_CLIENT_INTERACTION_TIMEOUT
    case 2001:
    case 2002:
    case 2003:
    case 2004:
    case 2005:
    case 2006: // no socket, cannot connect, gone
    case 2008:
    case 2009:
    case 2011:
    case 2012:
    case 2013: // lost during the exchange
    case 2026:
    case 2027:
    case 2055: // TLS, malformed packet, lost
    case 5013:
    case 5014:
    case 5015: // read, write, uncompress error
        return true;
    default:
        return false;
    }
}

bool isClientLibraryError(unsigned code)
{
    return (code >= 2000 && code < 3000) || (code >= 5000 && code < 6000);
}

void throwDbError(unsigned code, const std::string& message)
{
    using K = PoolerError::Kind;
    // The database undid the statement (deadlock: the whole transaction); the same request may be
    // sent again.
    if (code == kDeadlock || code == kLockWaitTimeout)
        throw PoolerError(K::Retry, message, static_cast<int>(code));
    if (code == kStatementTimeout || code == kQueryInterrupted)
        throw PoolerError(K::Timeout, message, static_cast<int>(code));
    if (isConnectionError(code))
        throw PoolerError(K::Unavailable, message, static_cast<int>(code));
    throw PoolerError(K::Database, message, static_cast<int>(code));
}

DbConnection::DbConnection(const DbEndpoint& endpoint) : FEndpoint(endpoint)
{
    FMysql = newConnectionHandle();
    if (!FMysql)
        throw PoolerError(PoolerError::Kind::Unavailable, "sem memória para a conexão");
    const unsigned timeout = FEndpoint.connectTimeoutSeconds;
    mysql_optionsv(FMysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    if (FEndpoint.readTimeoutSeconds > 0) {
        const unsigned rw = FEndpoint.readTimeoutSeconds;
        mysql_optionsv(FMysql, MYSQL_OPT_READ_TIMEOUT, &rw);
        mysql_optionsv(FMysql, MYSQL_OPT_WRITE_TIMEOUT, &rw);
    } else if (FEndpoint.statementTimeout.count() > 0) {
        // The statement's time limit runs in the server once the statement arrived; sending it
        // (its parameters) to a server that stopped reading is bounded by the same time here.
        const unsigned write = static_cast<unsigned>((FEndpoint.statementTimeout.count() + 999) / 1000);
        mysql_optionsv(FMysql, MYSQL_OPT_WRITE_TIMEOUT, &write);
    }
    mysql_optionsv(FMysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    my_bool off = 0;
    mysql_optionsv(FMysql, MYSQL_OPT_RECONNECT, &off);
    // Found rows: an UPDATE that matches its row reports it even when no value changed, so apply
    // can tell "row gone" from "nothing to change".
    const unsigned long flags = CLIENT_FOUND_ROWS;
    const bool viaSocket = !FEndpoint.socket.empty();
    if (!mysql_real_connect(FMysql, viaSocket ? nullptr : FEndpoint.host.c_str(), FEndpoint.user.c_str(),
                            FEndpoint.password.c_str(), FEndpoint.schema.c_str(),
                            viaSocket ? 0 : FEndpoint.port, viaSocket ? FEndpoint.socket.c_str() : nullptr,
                            flags)) {
        const unsigned code = mysql_errno(FMysql);
        const std::string text = mysql_error(FMysql);
        mysql_close(FMysql);
        FMysql = nullptr;
        throw PoolerError(PoolerError::Kind::Unavailable, text, static_cast<int>(code));
    }
    applySession();
}

DbConnection::~DbConnection()
{
    closeKeptStatements(); // Connector/C does not free a statement's memory when its connection closes
    if (FMysql)
        mysql_close(FMysql);
}

MYSQL_STMT* DbConnection::takeStatement(const std::string& sql)
{
    for (auto it = FKept.begin(); it != FKept.end(); ++it)
        if (it->sql == sql) {
            MYSQL_STMT* stmt = it->stmt;
            FKept.erase(it);
            return stmt;
        }
    return nullptr;
}

void DbConnection::keepStatement(const std::string& sql, MYSQL_STMT* stmt)
{
    if (FBroken || sql.size() > kKeptStatementBytes) {
        mysql_stmt_close(stmt);
        return;
    }
    FKept.push_front({sql, stmt});
    while (FKept.size() > kKeptStatements) {
        mysql_stmt_close(FKept.back().stmt);
        FKept.pop_back();
    }
}

bool DbConnection::closeKeptStatements()
{
    if (FKept.empty())
        return false;
    for (auto& kept : FKept)
        mysql_stmt_close(kept.stmt);
    FKept.clear();
    return true;
}

namespace {
std::size_t parsedBytes(const std::string& sql, const ParsedSql& parsed)
{
    std::size_t n = sql.size() + parsed.sql.size();
    for (const auto& name : parsed.names)
        n += name.size() + sizeof name;
    return n;
}
} // namespace

const ParsedSql& DbConnection::placeholders(const std::string& sql)
{
    if (auto it = FParsed.find(sql); it != FParsed.end())
        return it->second;
    ParsedSql parsed = parsePlaceholders(sql); // a malformed statement throws and is not kept
    const std::size_t bytes = parsedBytes(sql, parsed);
    // A big statement is parsed each time rather than kept: the cache stays within its bytes.
    if (bytes > kPlaceholderCacheBytes / 8) {
        FUncached = std::move(parsed);
        return FUncached;
    }
    while (!FParsed.empty() &&
           (FParsed.size() >= kPlaceholderCacheSize || FParsedBytes + bytes > kPlaceholderCacheBytes)) {
        auto victim = FParsed.begin();
        FParsedBytes -= parsedBytes(victim->first, victim->second);
        FParsed.erase(victim);
    }
    FParsedBytes += bytes;
    return FParsed.emplace(sql, std::move(parsed)).first->second;
}

void DbConnection::applySession()
{
    // The server then flags every answer after which a session variable, a setting or a temporary
    // table changed (noteSessionState).
    std::string sql = "SET SESSION session_track_state_change = ON";
    if (FEndpoint.statementTimeout.count() > 0) {
        // Session variable rather than a per-statement prefix: it works with every statement kind.
        const double seconds = static_cast<double>(FEndpoint.statementTimeout.count()) / 1000.0;
        sql += ", max_statement_time = " + std::to_string(seconds);
    }
    run(sql);
    FSessionTouched = false;
}

namespace {
unsigned serverStatus(MYSQL* mysql)
{
    unsigned status = 0;
    mariadb_get_infov(mysql, MARIADB_CONNECTION_SERVER_STATUS, &status);
    return status;
}
} // namespace

void DbConnection::noteSessionState()
{
    if (serverStatus(FMysql) & SERVER_SESSION_STATE_CHANGED)
        FSessionTouched = true;
}

bool DbConnection::sessionChanged() const
{
    const unsigned status = serverStatus(FMysql);
    return FSessionTouched || (status & SERVER_STATUS_IN_TRANS) || !(status & SERVER_STATUS_AUTOCOMMIT);
}

void DbConnection::run(const std::string& sql)
{
    if (mysql_real_query(FMysql, sql.data(), sql.size()) != 0)
        fail();
    // Drain anything a statement answered with.
    do {
        if (MYSQL_RES* res = mysql_store_result(FMysql))
            mysql_free_result(res);
    } while (mysql_next_result(FMysql) == 0);
    if (mysql_errno(FMysql) != 0)
        fail();
}

bool DbConnection::alive()
{
    if (!FBroken && mysql_ping(FMysql) != 0)
        FBroken = true;
    return !FBroken;
}

bool DbConnection::reset()
{
    if (FBroken)
        return false;
    closeKeptStatements(); // the reset ends them on the server
    if (mysql_reset_connection(FMysql) != 0) {
        FBroken = true;
        return false;
    }
    try {
        applySession();
    } catch (...) {
        FBroken = true;
        return false;
    }
    return true;
}

void DbConnection::fail(const std::string& context)
{
    std::string text = mysql_error(FMysql);
    if (!context.empty())
        text = context + ": " + text;
    failWith(mysql_errno(FMysql), text);
}

void DbConnection::failWith(unsigned code, const std::string& message)
{
    // After a network or client-library error the session's state is unknown: never reuse it.
    if (isConnectionError(code) || isClientLibraryError(code))
        FBroken = true;
    throwDbError(code, message);
}

} // namespace tervalis::server
