#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace tervalis::server {

// The outcomes of recent writes by idempotency key, per authenticated identity: a write sent again
// with its key (its first answer was lost, or the client gave up waiting) gets the stored answer
// instead of running twice. Only successful answers are kept: a failed write left nothing behind
// (each is one transaction), so its key is free to run again. Bounded per identity in count, bytes
// and age.
class IdempotencyStore final
{
public:
    struct Limits
    {
        std::size_t keysPerIdentity = 1000;
        std::size_t bytesPerIdentity = 64 * 1024 * 1024; // of stored answers (a batch may be large)
        std::chrono::seconds age{600};
        // How long a repeat waits for the first run of its key before answering in_progress.
        std::chrono::milliseconds waitForRunning{30000};
    };

    explicit IdempotencyStore(Limits limits);
    IdempotencyStore() : IdempotencyStore(Limits{}) {}

    // The stored answer of the key, or nullopt: the caller now runs the write and must call done()
    // or failed(). A key seen with another fingerprint throws PoolerError (key_reused); a key whose
    // first run is still going is waited for, then throws PoolerError (in_progress) past the wait.
    std::optional<std::string> claim(const std::string& identity, const std::string& key,
                                     const std::string& fingerprint);
    void done(const std::string& identity, const std::string& key, std::string answer);
    void failed(const std::string& identity, const std::string& key);

    // SHA-256 (hex) of a request's path and body: what a repeat must match.
    static std::string fingerprint(const std::string& path, const std::string& body);

private:
    using Clock = std::chrono::steady_clock;
    struct Entry
    {
        std::string fingerprint;
        bool running = true;
        std::string answer;
        Clock::time_point stored;
    };
    struct Identity
    {
        std::map<std::string, Entry> entries;
        std::deque<std::pair<Clock::time_point, std::string>> order; // finished keys, oldest first
        std::size_t bytes = 0;                                       // of the stored answers
    };
    void expire(Identity& id, Clock::time_point now);

    const Limits FLimits;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::map<std::string, Identity> FIdentities;
};

} // namespace tervalis::server
