#include "pool/BatchRunner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "pool/NamedPooler.h"
#include "pool/PoolerError.h"
#include "pool/QueryCursor.h"

namespace tervalis::server {

namespace {

using K = PoolerError::Kind;
using Clock = std::chrono::steady_clock;

// Thrown by the COMMIT of a batch: whether it took effect is unknown when the link broke.
struct CommitFailed
{
    PoolerError error;
};

protocol::BatchResult runOnce(NamedPooler& p, const std::vector<protocol::BatchStep>& steps,
                              Clock::time_point started)
{
    const PoolerSettings& settings = p.settings();
    Lease lease = p.pool().acquire();
    protocol::BatchResult result;
    std::size_t step = 0;
    try {
        lease->run("START TRANSACTION");
        for (; step < steps.size(); ++step) {
            // Each statement has its own time limit; the batch as a whole has one too.
            if (Clock::now() - started > settings.batchMaxTime)
                throw PoolerError(K::Timeout, "o lote passou do tempo limite de " +
                                                  std::to_string(settings.batchMaxTime.count()) +
                                                  " ms; desfeito");
            const auto& s = steps[step];
            protocol::BatchStepResult out;
            out.kind = s.kind;
            if (s.kind == protocol::BatchStep::Kind::Query)
                out.query = runQuery(*lease, s.sql, s.params, settings.maxRows);
            else
                out.execute = runExecute(*lease, s.sql, s.params);
            result.steps.push_back(std::move(out));
        }
    } catch (const PoolerError& e) {
        lease.rollbackAndReset();
        // The database's own text, with the step that failed so the client can point at it.
        throw PoolerError(e.kind(), "passo " + std::to_string(step + 1) + ": " + e.what(), e.code(),
                          e.parameter(), e.retryAfter());
    } catch (...) {
        lease.rollbackAndReset();
        throw;
    }
    try {
        lease->run("COMMIT");
    } catch (const PoolerError& e) {
        lease.needsReset();
        throw CommitFailed{e};
    }
    return result;
}

} // namespace

protocol::BatchResult runBatch(NamedPooler& pooler, const std::vector<protocol::BatchStep>& steps,
                               const std::function<void(std::chrono::milliseconds)>& pause)
{
    const unsigned retries = pooler.settings().batchRetries;
    const auto started = Clock::now();
    for (unsigned attempt = 0;; ++attempt) {
        try {
            return runOnce(pooler, steps, started);
        } catch (const CommitFailed& f) {
            // Deadlock at COMMIT (a cluster's certification conflict) means undone; anything else
            // there leaves the outcome unknown and is reported as it is.
            if (f.error.kind() != K::Retry || attempt >= retries)
                throw f.error;
        } catch (const PoolerError& e) {
            const bool lost =
                e.kind() == K::Unavailable && isConnectionError(static_cast<unsigned>(e.code()));
            if ((e.kind() != K::Retry && !lost) || attempt >= retries)
                throw;
        }
        // 20, 40, 80 ms ...: long enough for the other transaction to finish or the node to be
        // taken out, short enough for a user waiting on the screen.
        const auto wait = std::chrono::milliseconds(20 << std::min(attempt, 6u));
        if (pause)
            pause(wait);
        else
            std::this_thread::sleep_for(wait);
    }
}

} // namespace tervalis::server
