#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ClientTool.h"

namespace tervalis::server {

// What one backup holds; written beside the compressed dump as <name>.json. A backup is complete
// only when its manifest exists (the manifest is written last).
struct BackupManifest
{
    int format = 1;
    std::string pooler;
    std::string schema;
    std::string reason;    // "daily", "manual", "pre-migration"
    std::string createdAt; // UTC, yyyy-mm-ddThh:mm:ssZ: the moment the dump began
    std::int64_t createdEpoch = 0;
    double seconds = 0;
    std::string file; // the compressed dump, beside the manifest
    std::uint64_t bytes = 0;
    std::uint64_t sqlBytes = 0;
    std::string sha256; // of the compressed file
    int schemaVersion = 0;
    std::vector<int> migrations;
    std::string server;
    std::string tool;
    std::map<std::string, std::uint64_t> rows; // every table of the schema

    std::string toJson() const;
    static BackupManifest fromJson(const std::string& json); // throws std::runtime_error
};

struct BackupInfo
{
    std::filesystem::path dumpFile;
    std::filesystem::path manifestFile;
    BackupManifest manifest;
};

// Counts the rows of each table in mariadb-dump's output as it streams by: a table's CREATE TABLE
// names it, each INSERT adds its row tuples (quotes and escapes are followed, so a '(' inside a text
// is not a row; rows may be spread over several lines).
class DumpRowCounter final
{
public:
    void feed(std::string_view data);
    void finish() {}
    const std::map<std::string, std::uint64_t>& counts() const { return FCounts; }

private:
    enum class Mode { LineStart, CreateName, InsertName, Insert, Other };
    Mode FMode = Mode::LineStart;
    std::string FHead;
    std::string FName;
    std::uint64_t* FCount = nullptr;
    bool FValuesSeen = false;
    bool FInQuote = false;
    bool FEscape = false;
    int FDepth = 0;
    std::string FLast; // the last characters outside quotes, to find VALUES
    std::map<std::string, std::uint64_t> FCounts;
};

// gzip level of the backups: level 1 keeps up with mariadb-dump on one core (level 6 halves the
// speed for a third less size; see docs/backup.md).
inline constexpr int kBackupGzipLevel = 1;

struct BackupSource
{
    ClientAccount account;
    std::string schema = "tervalis";
    std::filesystem::path binDir; // where mariadb-dump lives; empty = the usual places
};

// Hot, consistent backup of one schema (mariadb-dump --single-transaction: no lock held on the
// laboratory's tables), gzip-compressed into dir with its SHA-256 and manifest. Throws
// std::runtime_error with a Portuguese text; leaves no partial backup behind.
BackupInfo takeBackup(const BackupSource& source, const std::filesystem::path& dir, const std::string& pooler,
                      const std::string& reason);

// Complete backups of dir (those with a readable manifest), newest first.
std::vector<BackupInfo> listBackups(const std::filesystem::path& dir);

// Finds the backup a path names: the compressed dump, its manifest or its checksum file.
BackupInfo openBackup(const std::filesystem::path& path);

// Checks the compressed file against the manifest's SHA-256 and size and against the checksum
// file beside it; throws std::runtime_error with a clear text when they differ.
void verifyBackupChecksum(const BackupInfo& backup);

// On-demand backups ("manual") are kept apart from the scheduled ones (daily, pre-migration), so a
// run of them never pushes the daily history out.
struct RetentionPolicy
{
    int keepCount = 14;    // scheduled: the newest this many are kept ...
    int keepDays = 30;     // ... unless older than this (on-demand ones too)
    int manualKeep = 5;    // on-demand: the newest this many
    int manualPerHour = 4; // on-demand backups allowed within any hour
};

// Removes the backups of `pooler` the policy no longer keeps (and its partial files left by a
// crash); returns the removed dumps. The newest backup and the newest one at least a day old are
// always kept: the last good copy before a damage noticed late survives any number of new ones.
std::vector<std::filesystem::path> pruneBackups(const std::filesystem::path& dir,
                                                const RetentionPolicy& policy,
                                                std::chrono::system_clock::time_point now,
                                                const std::string& pooler);

// Makes dir the backup folder of the database in dataDir alone: an owner file records the data
// folder, and a folder another database already uses is refused (std::runtime_error, Portuguese).
// False when the folder cannot be made or marked now (a backup into it then fails and is reported).
bool claimBackupDir(const std::filesystem::path& dir, const std::filesystem::path& dataDir);

// The next local time of day (minutes after midnight) strictly after now.
std::chrono::system_clock::time_point nextDailyRun(std::chrono::system_clock::time_point now,
                                                   int minuteOfDay);

std::string sha256Hex(const std::filesystem::path& file);
std::string utcTimestamp(std::chrono::system_clock::time_point t);

} // namespace tervalis::server
