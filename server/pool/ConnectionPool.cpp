#include "pool/ConnectionPool.h"

#include "pool/PoolerError.h"

namespace tervalis::server {

Lease& Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        giveBack();
        FPool = other.FPool;
        FConn = std::move(other.FConn);
        FNeedsReset = other.FNeedsReset;
    }
    return *this;
}

Lease::~Lease() { giveBack(); }

void Lease::giveBack() {
    if (FPool && FConn) FPool->release(std::move(FConn), FNeedsReset);
    FConn.reset();
}

ConnectionPool::ConnectionPool(DbEndpoint endpoint, unsigned size, std::chrono::milliseconds acquireTimeout)
    : FEndpoint(std::move(endpoint)), FSize(size), FAcquireTimeout(acquireTimeout) {}

ConnectionPool::~ConnectionPool() = default;

void ConnectionPool::setEndpoint(DbEndpoint endpoint) {
    std::lock_guard lock(FMutex);
    FEndpoint = std::move(endpoint);
    FIdle.clear();
}

Lease ConnectionPool::acquire() {
    std::unique_lock lock(FMutex);
    if (!FFreed.wait_for(lock, FAcquireTimeout, [&] { return !FIdle.empty() || FOut < FSize; }))
        throw PoolerError(PoolerError::Kind::Unavailable,
                          "todas as " + std::to_string(FSize) + " conexões do pooler estão ocupadas; tente de novo");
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

void ConnectionPool::release(std::unique_ptr<DbConnection> conn, bool reset) {
    if (reset && !conn->broken()) conn->reset();
    std::lock_guard lock(FMutex);
    --FOut;
    if (!conn->broken()) FIdle.push_back(std::move(conn));
    FFreed.notify_one();
}

}  // namespace tervalis::server
