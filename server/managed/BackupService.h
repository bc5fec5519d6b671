#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "Backup.h"

namespace tervalis::server {

struct BackupPolicy
{
    std::filesystem::path dir;
    std::filesystem::path dataDir; // the database backed up; the folder is claimed for it alone
    RetentionPolicy retention;
    std::optional<int> dailyMinute; // local time of the daily backup, minutes after midnight
};

// What the pooler's status tells about a database's backups; a failure stays visible until a
// later backup succeeds.
struct BackupStatus
{
    bool running = false;
    std::string lastSuccessAt;
    std::string lastFile;
    std::uint64_t lastBytes = 0;
    double lastSeconds = 0;
    std::string lastFailureAt;
    std::string lastError;
    bool lastFailed = false;
    std::string nextAt;
    std::string dir;
};

// Raised when a backup is asked for while another one of the same database runs.
class BackupBusy : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Raised when on-demand backups were asked for more often than the policy allows.
class BackupThrottled : public std::runtime_error
{
public:
    BackupThrottled(const std::string& message, int retryAfter)
        : std::runtime_error(message), FRetryAfter(retryAfter)
    {
    }
    int retryAfter() const { return FRetryAfter; } // seconds

private:
    int FRetryAfter;
};

// The backups of one managed database: on demand, before a migration and, when configured, once a
// day at a set time (and at start when the newest backup is more than a day old, so a machine
// switched off at night still gets its daily copy). Failures are logged and kept in the status.
class BackupService final
{
public:
    using Log = std::function<void(const std::string&)>;
    // Throws std::runtime_error when the backup folder belongs to another database.
    BackupService(std::string pooler, BackupPolicy policy, std::function<BackupSource()> source, Log log);
    ~BackupService(); // stops the schedule
    BackupService(const BackupService&) = delete;
    BackupService& operator=(const BackupService&) = delete;

    // Takes a backup now and applies the retention; throws (BackupBusy when one runs already,
    // BackupThrottled when a "manual" one comes sooner than the policy allows).
    BackupInfo runNow(const std::string& reason);
    void startSchedule();
    void stop();
    BackupStatus status() const;
    const BackupPolicy& policy() const { return FPolicy; }

private:
    void scheduleLoop();
    void checkManualRate(); // throws BackupThrottled

    std::string FPooler;
    BackupPolicy FPolicy;
    std::function<BackupSource()> FSource;
    Log FLog;
    std::mutex FRunMutex; // one backup of a database at a time
    mutable std::mutex FMutex;
    std::condition_variable FCond;
    BackupStatus FStatus;
    bool FStopping = false;
    std::deque<std::chrono::steady_clock::time_point> FManualStarts; // of the last hour
    std::thread FThread;
};

} // namespace tervalis::server
