#include "pool/TransactionRegistry.h"

#include <iostream>

#include "pool/NamedPooler.h"
#include "pool/PoolerError.h"

namespace tervalis::server {

using K = PoolerError::Kind;
using Clock = std::chrono::steady_clock;

TransactionRegistry::TransactionRegistry(std::string handleKey)
    : FSigner(std::move(handleKey)), FReaper([this] { reap(); })
{
}

TransactionRegistry::~TransactionRegistry()
{
    {
        std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FWake.notify_all();
    FReaper.join();
    std::map<std::uint64_t, std::shared_ptr<Txn>> left;
    {
        std::lock_guard lock(FMutex);
        left.swap(FOpen);
    }
    for (auto& [id, txn] : left)
        finish(txn, false);
}

std::string TransactionRegistry::begin(NamedPooler& pooler, const std::string& identity,
                                       const std::string& address)
{
    auto txn = std::make_shared<Txn>();
    txn->pooler = &pooler;
    txn->identity = identity;
    txn->address = address;
    txn->busy = true; // not usable (nor reaped) until it has its connection
    std::uint64_t id = 0;
    {
        // One client must not take the whole pool: past its share it is refused at once, never
        // kept waiting on a worker thread (the workers are what everyone else's requests need).
        // The slot is reserved before the (slow) acquire so that concurrent begins cannot all
        // pass the check.
        std::lock_guard lock(FMutex);
        const auto& s = pooler.settings();
        auto held = [&](bool byIdentity) {
            unsigned n = 0;
            for (const auto& [_, t] : FOpen)
                if (t->pooler == &pooler && (byIdentity ? t->identity == identity : t->address == address))
                    ++n;
            return n;
        };
        const bool identityFull = held(true) >= s.transactionsPerIdentity;
        if (identityFull || held(false) >= s.transactionsPerAddress) {
            const unsigned limit = identityFull ? s.transactionsPerIdentity : s.transactionsPerAddress;
            throw PoolerError(K::Throttled,
                              "limite de " + std::to_string(limit) + " transações abertas por " +
                                  (identityFull ? "usuário" : "endereço") +
                                  " atingido; termine uma antes de começar outra",
                              0, {}, 1);
        }
        id = FNextId++;
        FOpen[id] = txn;
    }
    try {
        txn->lease = pooler.pool().acquire();
        txn->lease.pin();
        try {
            txn->lease->run("START TRANSACTION");
        } catch (...) {
            txn->lease.needsReset();
            throw;
        }
    } catch (...) {
        std::lock_guard lock(FMutex);
        FOpen.erase(id);
        throw;
    }
    std::lock_guard lock(FMutex);
    txn->started = txn->lastUsed = Clock::now();
    txn->busy = false;
    return FSigner.make(id, txn->sequence);
}

std::shared_ptr<TransactionRegistry::Txn> TransactionRegistry::take(const std::string& handle)
{
    const auto parsed = FSigner.parse(handle);
    if (!parsed)
        throw PoolerError(K::BadRequest, "identificador de transação inválido");
    std::unique_lock lock(FMutex);
    auto it = FOpen.find(parsed->id);
    if (it == FOpen.end())
        throw PoolerError(K::Conflict,
                          "a transação não existe mais (expirou por inatividade ou já terminou)");
    auto txn = it->second;
    if (txn->busy || txn->sequence != parsed->sequence) {
        // A replayed or concurrently used handle: nobody can tell what the client saw, so the
        // transaction ends. A busy one is rolled back by its current user when it is done.
        FOpen.erase(it);
        const bool idle = !txn->busy;
        txn->busy = true;
        lock.unlock();
        if (idle)
            finish(txn, false);
        throw PoolerError(K::Conflict,
                          "identificador de transação fora de sequência; a transação foi desfeita");
    }
    txn->busy = true;
    ++txn->sequence;
    return txn;
}

std::string TransactionRegistry::use(const std::string& handle,
                                     const std::function<void(DbConnection&, NamedPooler&)>& work)
{
    auto txn = take(handle);
    const auto parsed = FSigner.parse(handle);
    try {
        work(*txn->lease, *txn->pooler);
    } catch (...) {
        {
            std::lock_guard lock(FMutex);
            FOpen.erase(parsed->id);
        }
        finish(txn, false);
        // The database (a cluster node that died or left the majority) took the uncommitted work
        // with it: the client may run the whole transaction again, so it hears "retry".
        try {
            throw;
        } catch (const PoolerError& e) {
            if (e.kind() == K::Unavailable && isConnectionError(static_cast<unsigned>(e.code())))
                throw PoolerError(K::Retry,
                                  "a conexão com o banco caiu durante a transação; nada foi gravado, "
                                  "comece de novo (" +
                                      std::string(e.what()) + ")",
                                  e.code());
            throw;
        }
    }
    std::lock_guard lock(FMutex);
    auto it = FOpen.find(parsed->id);
    if (it == FOpen.end() || it->second != txn) {
        // Ended while we worked (a misused handle); roll back now that the connection is free.
        finish(txn, false);
        throw PoolerError(K::Conflict, "a transação foi desfeita durante a requisição");
    }
    txn->busy = false;
    txn->lastUsed = Clock::now();
    return FSigner.make(parsed->id, txn->sequence);
}

void TransactionRegistry::commit(const std::string& handle)
{
    auto txn = take(handle);
    {
        std::lock_guard lock(FMutex);
        FOpen.erase(FSigner.parse(handle)->id);
    }
    finish(txn, true);
}

void TransactionRegistry::rollback(const std::string& handle)
{
    auto txn = take(handle);
    {
        std::lock_guard lock(FMutex);
        FOpen.erase(FSigner.parse(handle)->id);
    }
    finish(txn, false);
}

void TransactionRegistry::finish(std::shared_ptr<Txn> txn, bool commit)
{
    Lease lease = std::move(txn->lease);
    if (!lease)
        return;
    if (commit) {
        try {
            lease->run("COMMIT");
            return;
        } catch (...) {
            lease.needsReset();
            throw;
        }
    }
    lease.rollbackAndReset();
}

std::size_t TransactionRegistry::open() const
{
    std::lock_guard lock(FMutex);
    return FOpen.size();
}

void TransactionRegistry::reap()
{
    std::unique_lock lock(FMutex);
    while (!FStopping) {
        FWake.wait_for(lock, std::chrono::milliseconds(200));
        const auto now = Clock::now();
        std::vector<std::shared_ptr<Txn>> expired;
        for (auto it = FOpen.begin(); it != FOpen.end();) {
            const auto& t = it->second;
            const auto& s = t->pooler->settings();
            if (!t->busy && (now - t->lastUsed > s.transactionIdle || now - t->started > s.transactionMax)) {
                t->busy = true;
                expired.push_back(t);
                it = FOpen.erase(it);
            } else {
                ++it;
            }
        }
        if (expired.empty())
            continue;
        lock.unlock();
        for (auto& t : expired) {
            std::cerr << "transação expirada por inatividade; desfeita\n";
            finish(t, false);
        }
        lock.lock();
    }
}

} // namespace tervalis::server
