#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pool/DbConnection.h"

namespace tervalis::server {

class ConnectionPool;

// A connection borrowed from the pool; given back (or dropped when broken) when it goes away.
class Lease final
{
public:
    Lease() = default;
    Lease(ConnectionPool* pool, std::unique_ptr<DbConnection> conn, std::uint64_t generation = 0)
        : FPool(pool), FConn(std::move(conn)), FGeneration(generation)
    {
    }
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&& other) noexcept;
    ~Lease();

    DbConnection& operator*() const { return *FConn; }
    DbConnection* operator->() const { return FConn.get(); }
    explicit operator bool() const { return static_cast<bool>(FConn); }
    // Reset the session before the connection goes back (after a transaction problem).
    void needsReset() { FNeedsReset = true; }
    // Undoes the open transaction after a failed step and has the session reset on the way back.
    // Never throws: a ROLLBACK that fails (the link is gone, say) is covered by the reset, or by the
    // pool dropping the broken connection, so the caller's own error is the one reported.
    void rollbackAndReset() noexcept;
    // Held for a client's open transaction: it will not come back soon, so a request that finds
    // every connection pinned is refused at once instead of waiting.
    void pin();

private:
    void giveBack();
    ConnectionPool* FPool = nullptr;
    std::unique_ptr<DbConnection> FConn;
    std::uint64_t FGeneration = 0; // the endpoint it was opened to (see ConnectionPool::setEndpoint)
    bool FNeedsReset = false;
    bool FPinned = false;
};

// Bounded pool of connections to one database. Waiters time out with a clear error.
class ConnectionPool final
{
public:
    ConnectionPool(DbEndpoint endpoint, unsigned size, std::chrono::milliseconds acquireTimeout);
    ~ConnectionPool();

    // Throws PoolerError (Unavailable, with Retry-After) when none frees up in time, or at once
    // when every connection is held by an open transaction.
    Lease acquire();
    // New socket after the managed server restarted, or another cluster node as writer: idle
    // connections to the old one are closed and lent ones are dropped when they come back.
    void setEndpoint(DbEndpoint endpoint);
    // No database to connect to (every cluster node down): acquire fails at once with `why`.
    void setUnavailable(std::string why);
    // Called when a lent connection comes back broken (a cluster checks its nodes at once).
    void onBroken(std::function<void()> hook);
    unsigned size() const { return FSize; }

private:
    friend class Lease;
    void release(std::unique_ptr<DbConnection> conn, bool reset, bool pinned, std::uint64_t generation);
    void pinOne();
    [[noreturn]] void busy() const;

    std::mutex FMutex;
    std::condition_variable FFreed;
    DbEndpoint FEndpoint;
    unsigned FSize;
    unsigned FOut = 0;    // connections lent out
    unsigned FPinned = 0; // of those, held by open transactions
    std::chrono::milliseconds FAcquireTimeout;
    struct Idle
    {
        std::unique_ptr<DbConnection> conn;
        std::chrono::steady_clock::time_point since;
    };
    std::vector<Idle> FIdle;
    std::uint64_t FGeneration = 0;
    std::string FUnavailable; // set: no endpoint to connect to
    std::function<void()> FOnBroken;
};

} // namespace tervalis::server
