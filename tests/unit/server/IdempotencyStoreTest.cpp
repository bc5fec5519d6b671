// The pooler's memory of recent writes by idempotency key: what a repeat gets, and its bounds.
#include "http/IdempotencyStore.h"
#include "pool/PoolerError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using tervalis::server::IdempotencyStore;
using tervalis::server::PoolerError;
using K = PoolerError::Kind;

namespace {

// Expects claim to throw a PoolerError and returns its kind. If claim returns normally, the helper
// records a failure and returns Database, a kind no caller here expects, so the caller's own
// comparison fails too.
K refusal(IdempotencyStore& store, const std::string& identity, const std::string& key, const std::string& fp)
{
    try {
        store.claim(identity, key, fp);
    } catch (const PoolerError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "claim was not refused";
    return K::Database;
}

} // namespace

// claim returns nothing for a key it has not seen. After done, the same fingerprint gets the
// stored answer back, and a different fingerprint under that key is refused as KeyReused.
TEST(IdempotencyStore, ARepeatGetsTheStoredAnswerAndOtherContentIsRefused)
{
    IdempotencyStore store;
    EXPECT_FALSE(store.claim("ana", "k", "fp1"));
    store.done("ana", "k", "{\"applied\": 1}");
    EXPECT_EQ(store.claim("ana", "k", "fp1"), std::optional<std::string>("{\"applied\": 1}"));
    EXPECT_EQ(refusal(store, "ana", "k", "fp2"), K::KeyReused);
    // Keys are per identity: another user's same key is a new write.
    EXPECT_FALSE(store.claim("bia", "k", "fp2"));
}

TEST(IdempotencyStore, AFailedWriteLeavesItsKeyFree)
{
    IdempotencyStore store;
    EXPECT_FALSE(store.claim("ana", "k", "fp"));
    store.failed("ana", "k");
    EXPECT_FALSE(store.claim("ana", "k", "fp"));
}

// With waitForRunning at 100 ms, a repeat of a claim still running waits that long, then is
// refused as InProgress. The second store keeps the default wait. Its waiter blocks in claim until
// done on the main thread stores "ok", or finds "ok" already stored if done ran first.
TEST(IdempotencyStore, ARepeatWaitsForTheFirstRunThenGivesUpAsInProgress)
{
    IdempotencyStore::Limits limits;
    limits.waitForRunning = std::chrono::milliseconds(100);
    IdempotencyStore store(limits);
    EXPECT_FALSE(store.claim("ana", "k", "fp"));
    EXPECT_EQ(refusal(store, "ana", "k", "fp"), K::InProgress);

    std::optional<std::string> repeat;
    IdempotencyStore patient; // default wait: long enough for the first run to end
    EXPECT_FALSE(patient.claim("ana", "k", "fp"));
    std::thread waiter([&] { repeat = patient.claim("ana", "k", "fp"); });
    patient.done("ana", "k", "ok");
    waiter.join();
    EXPECT_EQ(repeat, std::optional<std::string>("ok"));
}

// With at most 2 keys and 10 bytes, storing a, b and c at 4 bytes each drops a by count, leaving b
// and c at 8 bytes. Claiming a is then new, and failed frees it again. Storing 11 bytes under big
// pushes past the byte limit, so c's older answer is dropped.
TEST(IdempotencyStore, OldestKeysLeaveFirstPastTheCountOrTheBytes)
{
    IdempotencyStore::Limits limits;
    limits.keysPerIdentity = 2;
    limits.bytesPerIdentity = 10;
    IdempotencyStore store(limits);
    for (const char* key : {"a", "b", "c"}) {
        EXPECT_FALSE(store.claim("ana", key, "fp"));
        store.done("ana", key, "1234");
    }
    EXPECT_FALSE(store.claim("ana", "a", "fp")) << "the oldest key is forgotten past the count";
    store.failed("ana", "a");
    EXPECT_TRUE(store.claim("ana", "c", "fp"));
    EXPECT_FALSE(store.claim("ana", "big", "fp"));
    store.done("ana", "big", "12345678901");
    EXPECT_FALSE(store.claim("ana", "c", "fp")) << "older answers leave past the bytes";
}
