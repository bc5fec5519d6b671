#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct st_mysql;

namespace tervalis::server {

// A MariaDB instance the pooler owns: initialised in its own data folder on first start, run as a
// child process on a private socket, stopped cleanly with the pooler.
struct ManagedDatabaseOptions
{
    std::filesystem::path dataDir;    // created and initialised when empty
    std::filesystem::path configFile; // db/mariadb.cnf (lower_case_table_names=1, utf8mb4, ...)
    std::string schema = "tervalis";  // database created on first start
    std::string appUser = "tervalis"; // account the pooler's connections use
    std::string appPassword;          // from the pooler's settings; never logged
    std::filesystem::path binDir;     // where mariadbd / mariadb-install-db live; empty = search
    int startTimeoutSeconds = 60;
    // InnoDB buffer pool in MiB (the pooler's buffer_pool_mb); 0 = sized from the machine.
    unsigned bufferPoolMb = 0;
    // Called from the supervisor thread when the child died unexpectedly and was restarted.
    std::function<void(const std::string& what)> onRestart;
};

// The InnoDB buffer pool for a machine with APhysicalBytes of memory: a quarter of it, at least
// 128 MiB and at most 4 GiB, in whole MiB (0 bytes, unknown, gives the floor). AOverrideMb, when not
// 0, is taken as it is.
std::uint64_t bufferPoolBytes(std::uint64_t APhysicalBytes, unsigned AOverrideMb = 0);
// Memory this process may use: the machine's, or its control group's limit when lower; 0 when
// unknown.
std::uint64_t machineMemoryBytes();

class ManagedDatabase final
{
public:
    explicit ManagedDatabase(ManagedDatabaseOptions options);
    ~ManagedDatabase(); // stops the child when still running
    ManagedDatabase(const ManagedDatabase&) = delete;
    ManagedDatabase& operator=(const ManagedDatabase&) = delete;

    // Initialises the data folder when needed, starts mariadbd, waits until it answers, makes sure
    // the schema and the application account exist. Throws std::runtime_error with a clear text.
    void start();
    // Clean shutdown of the child; waits for it to end.
    void stop();
    bool isRunning() const;
    // Unix socket the child listens on (no TCP port is opened).
    std::string socketPath() const;
    const ManagedDatabaseOptions& options() const;
    // Process id of the running child, 0 when none.
    int childPid() const;
    // The child's error log (inside the data folder).
    std::filesystem::path errorLogPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

// Applies, in order, every migration file of schemaDir (NNNN_name.sql) not yet recorded in the
// schema_version table, each recorded when it succeeded. Idempotent; never drops data.
// Returns the number of migrations applied now. Throws std::runtime_error naming the failed file.
// What a migration reports for people to look at (rows it left alone, a key it could not add) is
// written to stderr, one line each, and appended to notices when given.
int applyMigrations(st_mysql* conn, const std::filesystem::path& schemaDir,
                    std::vector<std::string>* notices = nullptr);

// Migrations recorded in the database (none when it has no schema_version table yet) and those of
// schemaDir still to apply.
struct MigrationStatus
{
    std::vector<int> applied;
    std::vector<int> pending;
};
MigrationStatus migrationStatus(st_mysql* conn, const std::filesystem::path& schemaDir);
// Numbers of the migration files of schemaDir, in order.
std::vector<int> migrationNumbers(const std::filesystem::path& schemaDir);

// Loads the demo data of demoDir when the database has no demo data yet (checked by a marker the
// demo files themselves leave). The administrator's password is hashed here (argon2id, PHC string)
// and never stored or logged in the clear. Returns true when data was loaded now.
bool loadDemoData(st_mysql* conn, const std::filesystem::path& demoDir, const std::string& adminPassword);

} // namespace tervalis::server
