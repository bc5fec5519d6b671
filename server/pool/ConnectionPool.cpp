#include "pool/ConnectionPool.h"

#include "pool/PoolerError.h"

namespace tervalis::server {

Lease& Lease::operator=(Lease&& other) noexcept
{
    if (this != &other) {
        giveBack();
        FPool = other.FPool;
        FConn = std::move(other.FConn);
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
    if (FPool && FConn)
        FPool->release(std::move(FConn), FNeedsReset, FPinned);
    FConn.reset();
    FPinned = false;
}

void Lease::pin()
{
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
    FIdle.clear();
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
    std::unique_lock lock(FMutex);
    auto free = [&] { return !FIdle.empty() || FOut < FSize; };
    auto allPinned = [&] { return FPinned >= FSize; };
    if (!free() && allPinned())
        busy();
    if (!FFreed.wait_for(lock, FAcquireTimeout, [&] { return free() || allPinned(); }) || !free())
        busy();
    ++FOut;
    if (!FIdle.empty()) {
        auto conn = std::move(FIdle.back());
        FIdle.pop_back();
        return Lease(this, std::move(conn));
    }
    const DbEndpoint endpoint = FEndpoint;
    lock.unlock();
    try {
        return Lease(this, std::make_unique<DbConnection>(endpoint));
    } catch (...) {
        lock.lock();
        --FOut;
        FFreed.notify_one();
        throw;
    }
}

void ConnectionPool::release(std::unique_ptr<DbConnection> conn, bool reset, bool pinned)
{
    if (reset && !conn->broken())
        conn->reset();
    std::lock_guard lock(FMutex);
    --FOut;
    if (pinned)
        --FPinned;
    if (!conn->broken())
        FIdle.push_back(std::move(conn));
    FFreed.notify_one();
}

} // namespace tervalis::server
