/*
 * Runs the backups of one database: runNow admits one backup at a time, rate-limits "manual" ones,
 * claims the folder, takes and prunes the backup and records the outcome in the shared status. The
 * optional schedule thread sleeps in scheduleLoop until the next daily time, a pending retry or a
 * start-up catch-up, then calls runNow itself. FMutex guards FStatus, FStopping and FManualStarts,
 * while FRunMutex only serializes backups. stop wakes and joins the thread, and the destructor
 * calls it.
 */
#include "BackupService.h"

#include <algorithm>

namespace tervalis::server {

namespace {
using SysClock = std::chrono::system_clock;
// After start-up the catch-up backup waits a little, so the first clients are served first.
constexpr auto kCatchUpDelay = std::chrono::seconds(60);
// The first round of the schedule runs a catch-up only when the newest backup is older than this.
constexpr auto kMaxAgeBeforeCatchUp = std::chrono::hours(25);
// After a scheduled backup fails, the next attempt comes no later than this.
constexpr auto kRetryDelay = std::chrono::hours(1);
} // namespace

BackupService::BackupService(std::string pooler, BackupPolicy policy, std::function<BackupSource()> source,
                             Log log)
    : FPooler(std::move(pooler)), FPolicy(std::move(policy)), FSource(std::move(source)), FLog(std::move(log))
{
    FStatus.dir = FPolicy.dir.string();
    // A folder of another database refuses the start; one not usable now does not (a backup into
    // it fails visibly, and it is claimed before each backup).
    if (!FPolicy.dataDir.empty() && !claimBackupDir(FPolicy.dir, FPolicy.dataDir))
        FLog("pooler " + FPooler + ": a pasta de cópias " + FPolicy.dir.string() + " não está disponível");
    // listBackups is newest first, so after a restart the status reports the last complete backup
    // on disk.
    const auto existing = listBackups(FPolicy.dir);
    if (!existing.empty()) {
        FStatus.lastSuccessAt = existing.front().manifest.createdAt;
        FStatus.lastFile = existing.front().dumpFile.string();
        FStatus.lastBytes = existing.front().manifest.bytes;
        FStatus.lastSeconds = existing.front().manifest.seconds;
    }
}

BackupService::~BackupService()
{
    stop();
}

BackupInfo BackupService::runNow(const std::string& reason)
{
    // try_to_lock makes a concurrent call fail at once with BackupBusy instead of queuing. The
    // lock stays held until return, pruning included.
    std::unique_lock<std::mutex> run(FRunMutex, std::try_to_lock);
    if (!run.owns_lock())
        throw BackupBusy("uma cópia de segurança do pooler " + FPooler + " já está em andamento");
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FStatus.running = true;
    }
    // Only "manual" is rate-limited. running was already set, so a refusal must clear it before
    // rethrowing.
    if (reason == "manual") {
        try {
            checkManualRate();
        } catch (...) {
            std::lock_guard<std::mutex> lock(FMutex);
            FStatus.running = false;
            throw;
        }
    }
    try {
        if (!FPolicy.dataDir.empty())
            claimBackupDir(FPolicy.dir, FPolicy.dataDir);
        BackupInfo info = takeBackup(FSource(), FPolicy.dir, FPooler, reason);
        std::string pruned;
        // A failed pruning is only logged; the new backup still counts as a success.
        try {
            for (const auto& p : pruneBackups(FPolicy.dir, FPolicy.retention, SysClock::now(), FPooler))
                pruned += " " + p.filename().string();
        } catch (const std::exception& e) {
            FLog("pooler " + FPooler + ": limpeza das cópias antigas falhou: " + e.what());
        }
        std::lock_guard<std::mutex> lock(FMutex);
        FStatus.running = false;
        // A success clears lastFailed but keeps lastFailureAt and lastError.
        FStatus.lastFailed = false;
        FStatus.lastSuccessAt = info.manifest.createdAt;
        FStatus.lastFile = info.dumpFile.string();
        FStatus.lastBytes = info.manifest.bytes;
        FStatus.lastSeconds = info.manifest.seconds;
        FLog("pooler " + FPooler + ": cópia de segurança (" + reason + ") gravada em " +
             info.dumpFile.string() + " (" + std::to_string(info.manifest.bytes) + " bytes, " +
             std::to_string(info.manifest.seconds) + " s)" +
             (pruned.empty() ? std::string() : "; removidas:" + pruned));
        return info;
    } catch (const std::exception& e) {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FStatus.running = false;
            FStatus.lastFailed = true;
            FStatus.lastFailureAt = utcTimestamp(SysClock::now());
            FStatus.lastError = e.what();
        }
        FLog("pooler " + FPooler + ": FALHA na cópia de segurança (" + reason + "): " + e.what());
        throw;
    }
}

void BackupService::checkManualRate()
{
    // Zero or a negative value turns the limit off.
    const int allowed = FPolicy.retention.manualPerHour;
    if (allowed <= 0)
        return;
    // Counted here, not from the folder: the retention may already have removed some of them.
    constexpr auto kHour = std::chrono::hours(1);
    // steady_clock keeps the one-hour window from moving when the wall clock is changed.
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(FMutex);
    // Example: with 4 allowed and starts at minutes 0, 10, 20 and 30, a call at minute 45 is
    // refused with a wait of 0+60-45 = 15 min (900 s). At minute 61 the first start drops out and
    // the call passes.
    while (!FManualStarts.empty() && now - FManualStarts.front() >= kHour)
        FManualStarts.pop_front();
    if (FManualStarts.size() >= static_cast<std::size_t>(allowed)) {
        // Allowed again when the oldest that still counts is an hour old.
        const auto wait = std::max<long long>(
            1, std::chrono::ceil<std::chrono::seconds>(FManualStarts.front() + kHour - now).count());
        throw BackupThrottled("cópias de segurança sob demanda demais: no máximo " + std::to_string(allowed) +
                                  " por hora; tente de novo em " + std::to_string(wait) + " s",
                              static_cast<int>(wait));
    }
    // The start is counted before the backup runs, so failed attempts count too.
    FManualStarts.push_back(now);
}

void BackupService::startSchedule()
{
    // Without a daily time no thread runs, and a second call starts nothing.
    if (!FPolicy.dailyMinute || FThread.joinable())
        return;
    FThread = std::thread([this] { scheduleLoop(); });
}

void BackupService::stop()
{
    {
        std::lock_guard<std::mutex> lock(FMutex);
        // FStopping is never reset, so a schedule started after stop returns at its first wait.
        FStopping = true;
    }
    FCond.notify_all();
    if (FThread.joinable())
        FThread.join();
}

BackupStatus BackupService::status() const
{
    std::lock_guard<std::mutex> lock(FMutex);
    return FStatus;
}

void BackupService::scheduleLoop()
{
    bool catchUp = true;
    std::optional<SysClock::time_point> retry;
    for (;;) {
        // Each round recomputes the daily time from now; a pending retry can only bring it
        // earlier.
        auto next = nextDailyRun(SysClock::now(), *FPolicy.dailyMinute);
        if (retry)
            next = std::min(next, *retry);
        retry.reset();
        if (catchUp) {
            catchUp = false;
            const auto existing = listBackups(FPolicy.dir);
            const bool stale =
                existing.empty() ||
                SysClock::now() - SysClock::from_time_t(existing.front().manifest.createdEpoch) >
                    kMaxAgeBeforeCatchUp;
            if (stale)
                next = std::min(next, SysClock::now() + kCatchUpDelay);
        }
        {
            std::unique_lock<std::mutex> lock(FMutex);
            FStatus.nextAt = utcTimestamp(next);
            // wait_until returns the predicate: true means stop was asked; false means the time
            // was reached.
            if (FCond.wait_until(lock, next, [this] { return FStopping; }))
                return;
        }
        try {
            // This also fails with BackupBusy while an on-demand backup runs; it is then retried
            // within the hour like any failure.
            runNow("daily");
        } catch (const std::exception&) {
            // Logged and kept in the status by runNow; tried again within the hour.
            retry = SysClock::now() + kRetryDelay;
        }
    }
}

} // namespace tervalis::server
