#include "pool/DbConnection.h"

#include <mysql.h>

#include "pool/PoolerError.h"

namespace tervalis::server {

namespace {
constexpr unsigned kStatementTimeout = 1969;   // ER_STATEMENT_TIMEOUT
constexpr unsigned kLockWaitTimeout = 1205;    // ER_LOCK_WAIT_TIMEOUT
constexpr unsigned kQueryInterrupted = 1317;   // ER_QUERY_INTERRUPTED
}  // namespace

bool isConnectionError(unsigned code) { return code >= 2000 && code < 3000; }

void throwDbError(unsigned code, const std::string& message) {
    using K = PoolerError::Kind;
    if (code == kStatementTimeout || code == kLockWaitTimeout || code == kQueryInterrupted)
        throw PoolerError(K::Timeout, message, static_cast<int>(code));
    if (isConnectionError(code)) throw PoolerError(K::Unavailable, message, static_cast<int>(code));
    throw PoolerError(K::Database, message, static_cast<int>(code));
}

DbConnection::DbConnection(const DbEndpoint& endpoint) : FEndpoint(endpoint) {
    FMysql = mysql_init(nullptr);
    if (!FMysql) throw PoolerError(PoolerError::Kind::Unavailable, "sem memória para a conexão");
    const unsigned timeout = 10;
    mysql_optionsv(FMysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(FMysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    my_bool off = 0;
    mysql_optionsv(FMysql, MYSQL_OPT_RECONNECT, &off);
    // Found rows: an UPDATE that matches its row reports it even when no value changed, so apply
    // can tell "row gone" from "nothing to change".
    const unsigned long flags = CLIENT_FOUND_ROWS;
    const bool viaSocket = !FEndpoint.socket.empty();
    if (!mysql_real_connect(FMysql, viaSocket ? nullptr : FEndpoint.host.c_str(), FEndpoint.user.c_str(),
                            FEndpoint.password.c_str(), FEndpoint.schema.c_str(), viaSocket ? 0 : FEndpoint.port,
                            viaSocket ? FEndpoint.socket.c_str() : nullptr, flags)) {
        const unsigned code = mysql_errno(FMysql);
        const std::string text = mysql_error(FMysql);
        mysql_close(FMysql);
        FMysql = nullptr;
        throw PoolerError(PoolerError::Kind::Unavailable, text, static_cast<int>(code));
    }
    applySession();
}

DbConnection::~DbConnection() {
    if (FMysql) mysql_close(FMysql);
}

const ParsedSql& DbConnection::placeholders(const std::string& sql) {
    if (auto it = FParsed.find(sql); it != FParsed.end()) return it->second;
    ParsedSql parsed = parsePlaceholders(sql);  // a malformed statement throws and is not kept
    if (FParsed.size() >= kPlaceholderCacheSize) FParsed.erase(FParsed.begin());
    return FParsed.emplace(sql, std::move(parsed)).first->second;
}

void DbConnection::applySession() {
    if (FEndpoint.statementTimeout.count() > 0) {
        // Session variable rather than a per-statement prefix: it works with every statement kind.
        const double seconds = static_cast<double>(FEndpoint.statementTimeout.count()) / 1000.0;
        run("SET SESSION max_statement_time = " + std::to_string(seconds));
    }
}

void DbConnection::run(const std::string& sql) {
    if (mysql_real_query(FMysql, sql.data(), sql.size()) != 0) fail();
    // Drain anything a statement answered with.
    do {
        if (MYSQL_RES* res = mysql_store_result(FMysql)) mysql_free_result(res);
    } while (mysql_next_result(FMysql) == 0);
    if (mysql_errno(FMysql) != 0) fail();
}

bool DbConnection::reset() {
    if (FBroken) return false;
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

void DbConnection::fail(const std::string& context) {
    const unsigned code = mysql_errno(FMysql);
    std::string text = mysql_error(FMysql);
    if (isConnectionError(code)) FBroken = true;
    if (!context.empty()) text = context + ": " + text;
    throwDbError(code, text);
}

}  // namespace tervalis::server
