// The bounded worker pool that runs the pooler's database work, and the settings that size it
// and the HTTP transport.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "config/PoolerConfig.h"
#include "http/WorkerPool.h"

namespace {

using tervalis::server::ConfigError;
using tervalis::server::PoolerConfig;
using tervalis::server::WorkerPool;
using namespace std::chrono_literals;

// Holds every task that runs until released, so the pool's state is known exactly.
struct Gate
{
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    // running counts the gated tasks that have started, and open lets every one of them finish at
    // once.
    int running = 0;

    // Each task increments running and notifies so that waitRunning sees it, then blocks until
    // release sets open. The wait gives up the mutex while blocked, so the other tasks and the
    // test can still take it.
    std::function<void()> task()
    {
        return [this] {
            std::unique_lock lock(mutex);
            ++running;
            cv.notify_all();
            cv.wait(lock, [this] { return open; });
        };
    }
    // Returns false if n tasks are not running within 10 s, so the test fails instead of hanging.
    bool waitRunning(int n)
    {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, 10s, [&] { return running == n; }); // guard against a hang
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        cv.notify_all();
    }
};

TEST(WorkerPool, RefusesAtOnceWhenEveryThreadIsBusyAndTheQueueIsFull)
{
    struct Case
    {
        unsigned threads;
        std::size_t queue;
    };
    // Every thread is first filled with a gated task, and the test waits until all of them run, so
    // later tasks can only go to the queue. Exactly queue more are then accepted, and one more is
    // refused. For 2 threads and queue 3, done ends at 3 queued plus 1 submitted, which is 4.
    for (const Case c : {Case{1, 0}, Case{2, 3}, Case{4, 1}}) {
        SCOPED_TRACE(std::to_string(c.threads) + " threads, queue " + std::to_string(c.queue));
        Gate gate;
        std::atomic<int> done{0};
        {
            WorkerPool pool(c.threads, c.queue);
            for (unsigned i = 0; i < c.threads; ++i) {
                auto t = gate.task();
                ASSERT_TRUE(pool.trySubmit(t));
            }
            ASSERT_TRUE(gate.waitRunning(static_cast<int>(c.threads)));
            for (std::size_t i = 0; i < c.queue; ++i) {
                std::function<void()> t = [&] { ++done; };
                EXPECT_TRUE(pool.trySubmit(t)) << i;
            }
            std::function<void()> over = [&] { ++done; };
            EXPECT_FALSE(pool.trySubmit(over));
            // trySubmit takes the function by reference and leaves it non-empty when it refuses
            // it.
            EXPECT_TRUE(over) << "a refused task is handed back untouched";
            // Work that must run is taken whatever the load.
            pool.submit([&] { ++done; });
            gate.release();
        } // stop(): what was queued runs before the threads end
        // Gated tasks never touch done, so only the queued tasks and the one submit are counted.
        EXPECT_EQ(done, static_cast<int>(c.queue) + 1);
    }
}

TEST(WorkerPool, AcceptsAgainOnceAThreadIsFree)
{
    Gate gate;
    // With one thread and no queue, a refusal lasts only while the thread is busy. After release,
    // the loop retries up to 1000 times at 10 ms.
    WorkerPool pool(1, 0);
    auto first = gate.task();
    ASSERT_TRUE(pool.trySubmit(first));
    ASSERT_TRUE(gate.waitRunning(1));
    std::atomic<bool> ran{false};
    std::function<void()> next = [&] { ran = true; };
    EXPECT_FALSE(pool.trySubmit(next));
    gate.release();
    bool accepted = false;
    for (int i = 0; i < 1000 && !accepted; ++i) { // bounded: the thread frees within milliseconds
        accepted = pool.trySubmit(next);
        if (!accepted)
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(accepted);
    pool.stop();
    // ran is checked only after stop, which lets the accepted task run before the threads end.
    EXPECT_TRUE(ran);
}

// Once stopped, submit runs the task on the caller's thread, while trySubmit refuses it.
TEST(WorkerPool, AfterStopWorkRunsOnTheCallersThread)
{
    WorkerPool pool(2, 4);
    pool.stop();
    std::thread::id ranOn;
    pool.submit([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    std::function<void()> t = [] {};
    EXPECT_FALSE(pool.trySubmit(t));
}

// ---- settings -------------------------------------------------------------------------------

const char* kBase = "[auth]\nmode = none\n[pooler:a]\nhost = db\npassword_env = HOME\npool_size = 6\n";

// Puts a [server] section before a fixed auth section and a pooler section with pool_size 6.
PoolerConfig parseServer(const std::string& server)
{
    return PoolerConfig::parse("[server]\n" + server + "\n" + kBase, "/tmp");
}

TEST(ServerSettings, ConnectionLimitsHaveDefaultsAndSettings)
{
    const PoolerConfig d = parseServer("");
    EXPECT_EQ(d.limits.headerTimeout, 5000ms);
    EXPECT_EQ(d.limits.keepAliveTimeout, 5s);
    EXPECT_EQ(d.limits.maxConnections, 10000u);
    EXPECT_EQ(d.limits.connectionsPerAddress, 256u);
    EXPECT_EQ(d.limits.workerQueue, 1024u);
    EXPECT_EQ(d.limits.ioThreads, 1u);
    // Workers follow the pools: pool_size 6 + hash_concurrency 2 + 2.
    EXPECT_EQ(d.workerThreads(), 10u);

    // threads replaces the worker count that is otherwise derived from the pools.
    const PoolerConfig s = parseServer("header_timeout_ms = 700\nmax_connections = 3000\n"
                                       "connections_per_address = 40\nworker_queue = 0\nio_threads = 2\n"
                                       "threads = 24");
    EXPECT_EQ(s.limits.headerTimeout, 700ms);
    EXPECT_EQ(s.limits.maxConnections, 3000u);
    EXPECT_EQ(s.limits.connectionsPerAddress, 40u);
    EXPECT_EQ(s.limits.workerQueue, 0u);
    EXPECT_EQ(s.limits.ioThreads, 2u);
    EXPECT_EQ(s.workerThreads(), 24u);
}

TEST(ServerSettings, OutOfRangeValuesAreRefusedNamingTheSetting)
{
    // Each line must fail with a ConfigError whose message contains the setting's key, taken as
    // the text before the first space. Zero is refused for header_timeout_ms,
    // connections_per_address and io_threads, 65 is refused for io_threads, 3 for max_connections
    // and -1 for worker_queue, and threads must be a number.
    for (const char* line : {"header_timeout_ms = 0", "max_connections = 3", "connections_per_address = 0",
                             "worker_queue = -1", "io_threads = 0", "io_threads = 65", "threads = x"}) {
        SCOPED_TRACE(line);
        try {
            parseServer(line);
            ADD_FAILURE() << "aceito";
        } catch (const ConfigError& e) {
            const std::string key = std::string(line).substr(0, std::string(line).find(' '));
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
}

} // namespace
