#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace tervalis::server {

// The access lines, written off the connections' threads: a line is appended to a buffer under a
// lock and a thread of its own writes the buffer out in batches. A slow or stalled stderr (a
// terminal, a pipe read late) no longer holds a request up, and a busy pooler makes one write for
// many lines instead of one per request. Lines keep their order; none is dropped: only when
// kMaxPending bytes are waiting does add() wait for room, as the direct write did.
class AccessLog final
{
public:
    explicit AccessLog(int fd);
    ~AccessLog(); // writes what is still pending
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    // One or more whole lines, newline included.
    void add(std::string_view lines);

    static constexpr std::size_t kMaxPending = 4 * 1024 * 1024;

    // Text from a request (its path) as it may stand in a line: whole UTF-8 characters stay,
    // every other byte (control characters, a backslash, bytes that are not UTF-8) is written
    // as \xHH, so a line stays one line of valid text and says what was sent.
    static std::string printable(std::string_view text);

private:
    void run();

    const int FFd;
    std::mutex FMutex;
    std::condition_variable FWake; // the writer: lines after a quiet spell, or the end
    std::condition_variable FRoom; // add(): the buffer went out
    std::string FPending;
    bool FIdle = false; // the writer waits for a wake-up (else it looks again by itself shortly)
    bool FStop = false;
    std::thread FThread;
};

} // namespace tervalis::server
