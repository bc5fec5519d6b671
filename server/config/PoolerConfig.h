#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tervalis::server {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AuthMode { None, Basic, Bearer, Token };

struct AuthConfig {
    AuthMode mode = AuthMode::Basic;
    std::string user;               // basic
    std::string passwordHash;       // basic: argon2id PHC string
    std::string clientKey;          // bearer: key the token endpoint accepts
    std::string jwtSecret;          // bearer
    std::chrono::seconds tokenLifetime{3600};
    std::string staticToken;        // token
};

struct PoolerSettings {
    std::string name;
    // External server (host/port or socket) ...
    std::string host;
    unsigned port = 3306;
    std::string socket;
    // ... or a managed local database in this folder.
    std::filesystem::path dataDir;
    std::filesystem::path schemaDir;   // migrations; managed only
    std::filesystem::path demoDir;     // demo data; empty = none
    std::filesystem::path mariadbConfig;
    std::string adminPassword;         // demo administrator; from a file or env var
    std::string schema = "tervalis";
    std::string user = "tervalis";
    std::string password;              // from a file or env var, never the INI
    unsigned poolSize = 8;
    std::chrono::milliseconds acquireTimeout{5000};
    std::chrono::milliseconds statementTimeout{30000};
    std::chrono::milliseconds transactionIdle{10000};
    std::chrono::milliseconds transactionMax{300000};
    std::size_t maxRows = 1000000;
    // Backups of a managed database: folder (default: "backups" beside the data folder), daily
    // time (minutes after local midnight; none = only on demand and before migrations), retention.
    std::filesystem::path backupDir;
    std::optional<int> backupMinute;
    int backupKeep = 14;
    int backupKeepDays = 30;

    bool managed() const { return !dataDir.empty(); }
};

struct PoolerConfig {
    std::string listenAddress = "127.0.0.1";
    int port = 8082;
    unsigned threads = 16;
    std::filesystem::path tlsCertificate;
    std::filesystem::path tlsKey;
    AuthConfig auth;
    std::vector<PoolerSettings> poolers;

    // Reads an INI file; relative paths are taken from the file's folder. Secrets are read from
    // the files or environment variables the INI names. Throws ConfigError with a clear text.
    static PoolerConfig load(const std::filesystem::path& file);
    static PoolerConfig parse(const std::string& text, const std::filesystem::path& baseDir);
};

}  // namespace tervalis::server
