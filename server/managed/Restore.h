#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace tervalis::server {

struct RestoreOptions
{
    std::filesystem::path backup;        // the compressed dump, its manifest or its checksum file
    std::filesystem::path dataDir;       // the managed database's data folder
    std::filesystem::path mariadbConfig; // db/mariadb.cnf
    std::filesystem::path schemaDir;     // newer migrations are applied after the load; empty = none
    std::string schema = "tervalis";
    std::string appUser = "tervalis";
    std::filesystem::path binDir;
    unsigned bufferPoolMb = 0; // the pooler's buffer_pool_mb; 0 = sized from the machine
    std::function<void(const std::string&)> log;
};

struct RestoreResult
{
    std::filesystem::path previousDataDir; // where the replaced data folder was put aside (empty: none)
    int migrationsApplied = 0;
    std::map<std::string, std::uint64_t> rows;
};

// Restores a backup into the data folder: refuses while a server runs on it, checks the SHA-256,
// loads the dump into a fresh database beside it, checks every table's row count against the
// manifest, applies newer migrations, and only then swaps folders. The previous data folder is put
// aside under a dated name, never deleted. Throws std::runtime_error with a clear Portuguese text;
// on failure the data folder is left as it was.
RestoreResult restoreBackup(const RestoreOptions& options);

// The pid of a mariadbd that runs on dataDir, or 0.
int runningServerPid(const std::filesystem::path& dataDir);

} // namespace tervalis::server
