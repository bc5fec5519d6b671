#include "http/AccessLog.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace tervalis::server {

namespace {

// While lines keep coming the writer gathers them this long between writes, without being woken
// for each one; after a quiet spell the next line wakes it at once.
constexpr auto kGather = std::chrono::milliseconds(20);

void writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // nowhere to write to: the lines are lost, as with a closed stderr before
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

AccessLog::AccessLog(int fd) : FFd(fd), FThread([this] { run(); }) {}

AccessLog::~AccessLog()
{
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_one();
    FThread.join();
}

void AccessLog::add(std::string_view lines)
{
    std::unique_lock lock(FMutex);
    FRoom.wait(lock, [this] { return FPending.size() < kMaxPending || FStop; });
    FPending.append(lines);
    if (FIdle) {
        FIdle = false;
        lock.unlock();
        FWake.notify_one();
    }
}

void AccessLog::run()
{
    std::string batch;
    std::unique_lock lock(FMutex);
    for (;;) {
        if (FPending.empty()) {
            if (FStop)
                return;
            FIdle = true;
            FWake.wait(lock, [this] { return !FPending.empty() || FStop; });
            FIdle = false;
            continue;
        }
        batch.swap(FPending);
        FRoom.notify_all();
        lock.unlock();
        writeAll(FFd, batch);
        batch.clear();
        lock.lock();
        if (!FStop)
            FWake.wait_for(lock, kGather, [this] { return FStop; });
    }
}

} // namespace tervalis::server
