#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tervalis::server {

class ConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class AuthMode { None, Basic, Bearer, Token };

struct AuthConfig
{
    AuthMode mode = AuthMode::Basic;
    std::string user;         // basic
    std::string passwordHash; // basic: argon2id PHC string
    std::string clientKey;    // bearer: key the token endpoint accepts
    std::string jwtSecret;    // bearer
    std::chrono::seconds tokenLifetime{3600};
    std::string staticToken; // token
    // Password checks are costly (argon2id, 64 MiB each): at most this many at once, and a
    // user that keeps failing from one address waits longer and longer before it may try again.
    unsigned hashConcurrency = 2;         // hash_concurrency
    unsigned failuresBeforeBackoff = 5;   // failures_before_backoff
    std::chrono::seconds maxBackoff{300}; // max_backoff_s
};

// What one request may bring and how long a connection may take; every limit answers with its
// own message (see docs/protocol.md).
struct ServerLimits
{
    std::size_t bodyMaxBytes = 64u * 1024 * 1024; // body_max_bytes: after decompression, however sent
    // body_memory_max_bytes: the bodies of all requests in flight together, as received; past it a
    // request is refused (503). 0: a sixteenth of the machine's memory, never below body_max_bytes.
    std::size_t bodyMemoryMaxBytes = 0;
    std::size_t sqlMaxBytes = 1024 * 1024;         // sql_max_bytes: text of one statement
    std::size_t headerMaxCount = 64;               // header_max_count
    std::size_t headerMaxBytes = 16 * 1024;        // header_max_bytes: names and values together
    std::chrono::seconds readTimeout{5};           // read_timeout_s: one read from the client
    std::chrono::seconds writeTimeout{30};         // write_timeout_s: one write to the client
    std::chrono::milliseconds bodyTimeout{30000};  // body_timeout_ms: the whole body
    std::chrono::seconds keepAliveTimeout{5};      // keepalive_timeout_s: idle before and between requests
    std::size_t keepAliveMaxRequests = 100;        // keepalive_max_requests: then the connection closes
    std::chrono::milliseconds headerTimeout{5000}; // header_timeout_ms: a request's head, from its first byte
    // Connections cost no thread, but each costs a file descriptor and some memory.
    std::size_t maxConnections = 10000;      // max_connections: all clients (at most the open-file limit)
    std::size_t connectionsPerAddress = 256; // connections_per_address: one client address
    std::size_t workerQueue = 1024;          // worker_queue: requests waiting for a worker, then 503
    unsigned ioThreads = 1;                  // io_threads: threads serving connections
};

// One database node of a cluster (host and port of its client interface).
struct DbNodeAddress
{
    std::string host;
    unsigned port = 3306;
    bool operator==(const DbNodeAddress&) const = default;
};

struct PoolerSettings
{
    std::string name;
    // External server (host/port or socket) ...
    std::string host;
    unsigned port = 3306;
    std::string socket;
    // ... or the nodes of a Galera cluster (nodes = host:port, host:port, ...): new connections go
    // to the first node in this order that is healthy.
    std::vector<DbNodeAddress> nodes;
    std::chrono::milliseconds healthInterval{1000}; // health_interval_ms
    // ... or a managed local database in this folder.
    std::filesystem::path dataDir;
    std::filesystem::path schemaDir; // migrations; managed only
    std::filesystem::path demoDir;   // demo data; empty = none
    std::filesystem::path mariadbConfig;
    std::string adminPassword; // demo administrator; from a file or env var
    std::string schema = "tervalis";
    std::string user = "tervalis";
    std::string password; // from a file or env var, never the INI
    unsigned poolSize = 8;
    std::chrono::milliseconds acquireTimeout{5000};
    std::chrono::milliseconds statementTimeout{30000};
    std::chrono::milliseconds transactionIdle{10000};
    std::chrono::milliseconds transactionMax{300000};
    std::size_t maxRows = 1000000;
    // Backups of a managed database: folder (default: "backups" beside the data folder; one
    // database per folder), daily time (minutes after local midnight; none = only on demand and
    // before migrations), retention of the scheduled ones, and of the on-demand ones apart.
    std::filesystem::path backupDir;
    std::optional<int> backupMinute;
    int backupKeep = 14;         // backup_keep
    int backupKeepDays = 30;     // backup_keep_days
    int backupManualKeep = 5;    // backup_manual_keep
    int backupManualPerHour = 4; // backup_manual_per_hour
    // The managed database's InnoDB buffer pool in MiB; 0 = a share of the machine's memory.
    unsigned bufferPoolMb = 0; // buffer_pool_mb
    // Fair share of the pool: interactive transactions one identity or one client address may
    // hold open (0 = derived from pool_size), and bounds for a batch as a whole.
    unsigned transactionsPerIdentity = 0;          // transactions_per_identity (default pool_size - 2)
    unsigned transactionsPerAddress = 0;           // transactions_per_address (default pool_size / 2)
    std::size_t batchMaxSteps = 1000;              // batch_max_steps
    std::chrono::milliseconds batchMaxTime{60000}; // batch_max_ms
    // A batch the database undid (deadlock, a cluster's certification conflict) or whose
    // connection was lost before COMMIT is run again up to this many times.
    unsigned batchRetries = 3; // batch_retries

    bool managed() const { return !dataDir.empty(); }
    bool cluster() const { return !nodes.empty(); }
};

struct PoolerConfig
{
    std::string listenAddress = "127.0.0.1";
    int port = 8082;
    // Threads doing database work (pool acquire, queries, password checks); 0: every pool's
    // pool_size together plus hash_concurrency and two more.
    unsigned threads = 0;
    std::filesystem::path tlsCertificate;
    std::filesystem::path tlsKey;
    ServerLimits limits;
    AuthConfig auth;
    std::vector<PoolerSettings> poolers;

    // Reads an INI file; relative paths are taken from the file's folder. Secrets are read from
    // the files or environment variables the INI names. Throws ConfigError with a clear text.
    static PoolerConfig load(const std::filesystem::path& file);
    static PoolerConfig parse(const std::string& text, const std::filesystem::path& baseDir);
    // `threads`, or the number derived from the pools when it is 0.
    unsigned workerThreads() const;
};

} // namespace tervalis::server
