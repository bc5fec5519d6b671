#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "sql/Placeholders.h"

struct st_mysql;

namespace tervalis::server {

struct DbEndpoint {
    std::string host;  // empty with a socket
    unsigned port = 3306;
    std::string socket;
    std::string schema;
    std::string user;
    std::string password;
    std::chrono::milliseconds statementTimeout{0};  // 0 = none
};

// One Connector/C connection with the session settings every pooled connection shares.
class DbConnection final {
public:
    explicit DbConnection(const DbEndpoint& endpoint);  // connects; throws PoolerError
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    st_mysql* handle() const { return FMysql; }
    // Runs a statement without result (session settings, START TRANSACTION, ...); throws PoolerError.
    void run(const std::string& sql);
    // Back to a clean session (after a transaction problem): rolls back, resets, re-applies settings.
    bool reset();
    // A connection error (lost link) makes the connection unusable; the pool drops it.
    bool broken() const { return FBroken; }
    void markBroken() { FBroken = true; }
    // Throws PoolerError built from the connection's last error.
    [[noreturn]] void fail(const std::string& context = {});

    // The statement with its :Name placeholders turned into '?', remembered per text so a
    // repeated statement is not parsed again. Throws ParameterError for a malformed statement.
    const ParsedSql& placeholders(const std::string& sql);
    static constexpr std::size_t kPlaceholderCacheSize = 64;

private:
    void applySession();

    st_mysql* FMysql = nullptr;
    DbEndpoint FEndpoint;
    bool FBroken = false;
    std::unordered_map<std::string, ParsedSql> FParsed;
};

// Maps a MariaDB error number and text to the pooler's error kinds.
[[noreturn]] void throwDbError(unsigned code, const std::string& message);
bool isConnectionError(unsigned code);

}  // namespace tervalis::server
