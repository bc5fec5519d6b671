/*
 * Lends database connections from a bounded pool and takes them back through Lease objects, whose
 * destructor and move-assignment call release. acquire counts a slot in FOut before lending an
 * idle connection or opening a new one, and release gives that slot back. release resets a session
 * that changed, and keeps the connection idle only when it is unbroken and of the current
 * generation. setEndpoint and setUnavailable bump FGeneration and drop the idle list, so
 * connections lent before that are discarded when they return. Counters, the idle list and the
 * generation are guarded by FMutex, and FFreed wakes waiters in acquire.
 */
#include "pool/ConnectionPool.h"

#include "pool/PoolerError.h"

namespace tervalis::server {

Lease& Lease::operator=(Lease&& other) noexcept
{
    // The held connection goes back before the other's is taken; clearing other.FPinned leaves the
    // moved-from lease nothing to unpin.
    if (this != &other) {
        giveBack();
        FPool = other.FPool;
        FConn = std::move(other.FConn);
        FGeneration = other.FGeneration;
        FNeedsReset = other.FNeedsReset;
        FPinned = other.FPinned;
        other.FPinned = false;
    }
    return *this;
}

Lease::~Lease()
{
    giveBack();
}

void Lease::giveBack()
{
    // A default or moved-from lease has no connection and returns nothing.
    if (FPool && FConn)
        FPool->release(std::move(FConn), FNeedsReset, FPinned, FGeneration);
    FConn.reset();
    // Cleared so a second giveBack cannot decrement the pool's pinned count again.
    FPinned = false;
}

void Lease::rollbackAndReset() noexcept
{
    if (FConn) {
        try {
            FConn->run("ROLLBACK");
        } catch (...) {
        }
    }
    // Set even when ROLLBACK threw, so the session is reset or the broken connection dropped on
    // release.
    FNeedsReset = true;
}

void Lease::pin()
{
    // Guarded so one lease is counted at most once in the pool's FPinned.
    if (FPool && FConn && !FPinned) {
        FPool->pinOne();
        FPinned = true;
    }
}

ConnectionPool::ConnectionPool(DbEndpoint endpoint, unsigned size, std::chrono::milliseconds acquireTimeout)
    : FEndpoint(std::move(endpoint)), FSize(size), FAcquireTimeout(acquireTimeout)
{
}

ConnectionPool::~ConnectionPool() = default;

void ConnectionPool::setEndpoint(DbEndpoint endpoint)
{
    std::lock_guard lock(FMutex);
    FEndpoint = std::move(endpoint);
    FUnavailable.clear();
    ++FGeneration;
    FIdle.clear();
    FFreed.notify_all();
}

void ConnectionPool::setUnavailable(std::string why)
{
    std::lock_guard lock(FMutex);
    FUnavailable = std::move(why);
    ++FGeneration;
    FIdle.clear();
    FFreed.notify_all();
}

void ConnectionPool::onBroken(std::function<void()> hook)
{
    std::lock_guard lock(FMutex);
    FOnBroken = std::move(hook);
}

void ConnectionPool::busy() const
{
    throw PoolerError(
        PoolerError::Kind::Unavailable,
        "todas as " + std::to_string(FSize) + " conexões do pooler estão ocupadas; tente de novo", 0, {}, 1);
}

void ConnectionPool::pinOne()
{
    std::lock_guard lock(FMutex);
    ++FPinned;
    FFreed.notify_all(); // waiters give up at once when no connection will come back soon
}

Lease ConnectionPool::acquire()
{
    // A connection idle this long is checked before it is lent: its server may have gone meanwhile.
    constexpr auto kCheckAfter = std::chrono::milliseconds(500);
    std::unique_lock lock(FMutex);
    // Example: size 4, four lent, none idle gives false, so the caller must wait.
    auto free = [&] { return !FIdle.empty() || FOut < FSize; };
    auto allPinned = [&] { return FPinned >= FSize; };
    auto down = [&] {
        if (!FUnavailable.empty())
            throw PoolerError(PoolerError::Kind::Unavailable, FUnavailable, 0, {}, 1);
    };
    down();
    // When every connection is pinned, none will come back soon, so the request is refused without
    // waiting.
    if (!free() && allPinned())
        busy();
    // The wait also ends on allPinned or unavailability, so pinOne and setUnavailable wake waiters
    // to fail at once.
    if (!FFreed.wait_for(lock, FAcquireTimeout,
                         [&] { return free() || allPinned() || !FUnavailable.empty(); }))
        busy();
    down();
    if (!free())
        busy();
    // The slot is counted before the lock is dropped for a ping or a connect, so concurrent
    // callers cannot exceed FSize.
    ++FOut;
    while (!FIdle.empty()) {
        Idle idle = std::move(FIdle.back());
        FIdle.pop_back();
        const std::uint64_t generation = FGeneration;
        if (std::chrono::steady_clock::now() - idle.since < kCheckAfter)
            return Lease(this, std::move(idle.conn), generation);
        // The ping runs unlocked. The generation is then checked again, and a connection to a
        // replaced endpoint is destroyed here.
        lock.unlock();
        const bool alive = idle.conn->alive();
        lock.lock();
        if (alive && generation == FGeneration)
            return Lease(this, std::move(idle.conn), generation);
        if (!alive && FOnBroken)
            FOnBroken();
    }
    // Copies are taken under the lock so the connect itself runs unlocked.
    const DbEndpoint endpoint = FEndpoint;
    const std::uint64_t generation = FGeneration;
    auto hook = FOnBroken;
    lock.unlock();
    try {
        return Lease(this, std::make_unique<DbConnection>(endpoint), generation);
    } catch (...) {
        if (hook)
            hook();
        lock.lock();
        // A failed connect returns its slot and wakes one waiter before rethrowing.
        --FOut;
        FFreed.notify_one();
        throw;
    }
}

void ConnectionPool::release(std::unique_ptr<DbConnection> conn, bool reset, bool pinned,
                             std::uint64_t generation)
{
    // What one client left in the session (variables, settings, locks, an open transaction) must
    // not reach the next one.
    if ((reset || conn->sessionChanged()) && !conn->broken())
        conn->reset();
    std::function<void()> hook;
    {
        std::lock_guard lock(FMutex);
        --FOut;
        if (pinned)
            --FPinned;
        // A broken connection, or one to a server that is no longer ours, is never lent again.
        if (!conn->broken() && generation == FGeneration)
            FIdle.push_back({std::move(conn), std::chrono::steady_clock::now()});
        else if (conn->broken())
            hook = FOnBroken;
        FFreed.notify_one();
    }
    if (hook)
        hook();
}

} // namespace tervalis::server
