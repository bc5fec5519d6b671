#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "auth/Auth.h"
#include "pool/ConnectionPool.h"

namespace tervalis::server {

class NamedPooler;

// Interactive transactions, each pinned to one pooled connection. A client holds an opaque signed
// handle carrying the transaction's id and a sequence number that advances with every request;
// a stale, forged or concurrently used handle ends the transaction (rolled back). A transaction
// idle past its pooler's limit is rolled back and its connection reset.
class TransactionRegistry final
{
public:
    explicit TransactionRegistry(std::string handleKey = {});
    ~TransactionRegistry();

    // Returns the first handle. When the identity or the client address already holds its share
    // of the pooler's transactions, refuses at once (Throttled, with a Retry-After).
    std::string begin(NamedPooler& pooler, const std::string& identity, const std::string& address);

    // Runs `work` on the transaction's connection; returns the next handle. When `work` throws,
    // the transaction is rolled back and ended, and the error goes on.
    std::string use(const std::string& handle, const std::function<void(DbConnection&, NamedPooler&)>& work);
    void commit(const std::string& handle);
    void rollback(const std::string& handle);
    std::size_t open() const;

private:
    struct Txn
    {
        NamedPooler* pooler = nullptr;
        std::string identity;
        std::string address;
        Lease lease;
        std::uint64_t sequence = 0;
        bool busy = false;
        std::chrono::steady_clock::time_point lastUsed;
        std::chrono::steady_clock::time_point started;
    };
    std::shared_ptr<Txn> take(const std::string& handle); // checks, marks busy
    void finish(std::shared_ptr<Txn> txn, bool commit);
    void reap();

    HandleSigner FSigner;
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::map<std::uint64_t, std::shared_ptr<Txn>> FOpen;
    std::uint64_t FNextId = 1;
    bool FStopping = false;
    std::thread FReaper;
};

} // namespace tervalis::server
