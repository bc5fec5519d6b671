/*
 * Keeps, per identity, the answers of finished idempotent writes so that a repeat of a write gets
 * its stored answer instead of running again. A caller claims a key before running the write.
 * claim() either reserves the key as running and returns nullopt, returns the stored answer, or
 * waits on the condition variable while another run holds the key. The caller then reports done(),
 * which stores the answer and queues it for expiry, or failed(), which frees the key. All state
 * sits under one mutex, and done() and failed() wake every waiter so a repeat can check again.
 */
#include "http/IdempotencyStore.h"

#include "pool/PoolerError.h"

#include <openssl/evp.h>

namespace tervalis::server {

IdempotencyStore::IdempotencyStore(Limits limits) : FLimits(limits) {}

// Hashes the path with its terminating NUL and then the body, so path "/a" with body "b" and path
// "/ab" with an empty body give different digests. Each digest byte becomes two lowercase hex
// characters, so SHA-256 gives 64.
std::string IdempotencyStore::fingerprint(const std::string& path, const std::string& body)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    EVP_DigestUpdate(ctx, path.data(), path.size() + 1); // with its NUL: path and body stay apart
    EVP_DigestUpdate(ctx, body.data(), body.size());
    EVP_DigestFinal_ex(ctx, digest, &size);
    EVP_MD_CTX_free(ctx);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

void IdempotencyStore::expire(Identity& id, Clock::time_point now)
{
    // Finished keys leave oldest first, past their age or past the count; a key still running
    // stays (there are at most as many as workers).
    while (!id.order.empty() &&
           (now - id.order.front().first > FLimits.age || id.order.size() > FLimits.keysPerIdentity ||
            id.bytes > FLimits.bytesPerIdentity)) {
        // order can hold a pair whose key has since been removed or stored again. The entry is
        // erased only when it is finished and its stored time matches this pair, so an old pair
        // never removes a newer answer; otherwise the pair is just dropped.
        const auto& [when, key] = id.order.front();
        const auto it = id.entries.find(key);
        if (it != id.entries.end() && !it->second.running && it->second.stored == when) {
            id.bytes -= it->second.answer.size();
            id.entries.erase(it);
        }
        id.order.pop_front();
    }
}

std::optional<std::string> IdempotencyStore::claim(const std::string& identity, const std::string& key,
                                                   const std::string& fingerprint)
{
    using K = PoolerError::Kind;
    std::unique_lock lock(FMutex);
    const auto until = Clock::now() + FLimits.waitForRunning;
    for (;;) {
        // The identity is looked up again on each pass because failed() may erase it from the map
        // while the lock is released in wait_until.
        Identity& id = FIdentities[identity];
        expire(id, Clock::now());
        const auto it = id.entries.find(key);
        if (it == id.entries.end()) {
            // A new key is recorded as running with no answer yet; nullopt tells the caller that
            // it owns the run.
            id.entries.emplace(key, Entry{fingerprint, true, {}, {}});
            return std::nullopt;
        }
        const Entry& e = it->second;
        if (e.fingerprint != fingerprint)
            throw PoolerError(K::KeyReused, "a chave de idempotência já foi usada por outra requisição");
        if (!e.running)
            return e.answer;
        // until is fixed before the loop, so wakeups for other keys don't lengthen the total wait.
        // A timeout throws only once the deadline has really passed; otherwise the loop checks the
        // key again.
        if (FChanged.wait_until(lock, until) == std::cv_status::timeout && Clock::now() >= until)
            throw PoolerError(K::InProgress,
                              "a requisição anterior com esta chave de idempotência ainda está em andamento");
    }
}

void IdempotencyStore::done(const std::string& identity, const std::string& key, std::string answer)
{
    {
        std::lock_guard lock(FMutex);
        Identity& id = FIdentities[identity];
        // operator[] creates the entry if none exists, so the answer is recorded even when the key
        // is no longer present.
        Entry& e = id.entries[key];
        e.running = false;
        e.answer = std::move(answer);
        id.bytes += e.answer.size();
        e.stored = Clock::now();
        // The pair is queued for expire(), which runs next and may drop this very answer if it
        // alone goes past the byte limit.
        id.order.emplace_back(e.stored, key);
        expire(id, e.stored);
    }
    FChanged.notify_all();
}

void IdempotencyStore::failed(const std::string& identity, const std::string& key)
{
    {
        std::lock_guard lock(FMutex);
        const auto id = FIdentities.find(identity);
        if (id != FIdentities.end()) {
            // Dropping the key lets a repeat run the write again. An identity left with no entries
            // is removed as a whole.
            id->second.entries.erase(key);
            if (id->second.entries.empty())
                FIdentities.erase(id);
        }
    }
    FChanged.notify_all();
}

} // namespace tervalis::server
