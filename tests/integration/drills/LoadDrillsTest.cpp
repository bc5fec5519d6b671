// Drills of the pooler under load: transactions that must not starve plain requests, a reader too
// slow for the answer it asked for, and request bodies that must not take the memory. Each runs
// against a real tervalis-pooler over its managed MariaDB, loopback only, bounded in count and time.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DrillKit.h"
#include "PoolerClient.h"
#include "protocol/Codec.h"

using namespace tervalis::testing;
using namespace tervalis::testing::drills;
using namespace tervalis::protocol;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// The database every drill here shares; each drill's pooler attaches to it with its own limits.
PoolerProcess& base()
{
    return sharedPooler(PoolerOptions{});
}

PoolerProcess& attached(std::string server, std::string pooler, unsigned threads = 16, unsigned poolSize = 8)
{
    PoolerOptions o;
    o.attachTo = &base();
    o.serverSettings = std::move(server);
    o.poolerSettings = std::move(pooler);
    o.threads = threads;
    o.poolSize = poolSize;
    return sharedPooler(o);
}

// About 20 MB of rows, made by the database as they are fetched.
constexpr const char* kBigResult =
    "WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < 9) "
    "SELECT a.n + 10 * b.n + 100 * c.n + 1000 * e.n AS n, REPEAT('x', 2000) AS pad FROM d a, d b, d c, d e";

std::string beginJson(const PoolerProcess& p)
{
    return toJson(TransactionRequest{{p.poolerName(), {}, {}}});
}

// ---- raw HTTP over one TCP connection ---------------------------------------------------------

// A connection of its own; receiveBuffer > 0 keeps the window small so that a reader that stops
// holds the answer back soon.
class RawConnection
{
public:
    explicit RawConnection(int port, int receiveBuffer = 0) : FFd(connectTo(port, receiveBuffer)) {}
    ~RawConnection() { close(); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void close()
    {
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
    }

    bool send(std::string_view bytes) { return sendAll(FFd, bytes); }

    // Reads until `received` holds an answer's head; its status (0 when none came).
    int readHead()
    {
        while (received.find("\r\n\r\n") == std::string::npos)
            if (!readSome())
                return 0;
        return received.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(received.substr(9, 3)) : 0;
    }
    // Reads until `received` holds at least `bytes`; false when the connection ended first.
    bool readAtLeast(std::size_t bytes)
    {
        while (received.size() < bytes)
            if (!readSome())
                return false;
        return true;
    }
    void readToEnd()
    {
        while (readSome()) {
        }
    }

    std::string received;

private:
    bool readSome()
    {
        char buf[65536];
        const ssize_t n = ::recv(FFd, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        received.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    int FFd = -1;
};

// A chunked body put back together; `complete` once its final chunk came.
struct Dechunked
{
    std::string body;
    bool complete = false;
};

Dechunked dechunk(const std::string& answer)
{
    Dechunked out;
    std::size_t at = answer.find("\r\n\r\n");
    if (at == std::string::npos)
        return out;
    at += 4;
    for (;;) {
        const std::size_t lineEnd = answer.find("\r\n", at);
        if (lineEnd == std::string::npos)
            return out;
        const std::size_t size = std::stoul(answer.substr(at, lineEnd - at), nullptr, 16);
        at = lineEnd + 2;
        if (size == 0) {
            out.complete = answer.compare(at, 2, "\r\n") == 0;
            return out;
        }
        if (at + size + 2 > answer.size())
            return out; // cut inside a chunk
        out.body.append(answer, at, size);
        at += size + 2;
    }
}

// ---- transactions and plain requests --------------------------------------------------------------

// Begins past a client's share of transactions are answered at once: they never sit on the
// worker threads the plain requests of everyone else need. No request may wait for a worker
// here (worker_queue = 0), so a worker held by a waiting begin shows as a 503 to a plain select.
TEST(LoadDrills, BeginsPastTheShareHoldNoWorker)
{
    PoolerProcess& p = attached("worker_queue = 0",
                                "transactions_per_identity = 1\ntransactions_per_address = 1\n"
                                "acquire_timeout_ms = 20000",
                                4);
    PoolerClient holder(p);
    const Reply held = holder.post(path::kBegin, beginJson(p));
    ASSERT_EQ(held.status, 200) << held.body;

    constexpr int kBegins = 4; // one per worker thread
    std::atomic<int> sent{0};
    std::vector<Reply> begins(kBegins);
    std::vector<std::thread> clients;
    for (int i = 0; i < kBegins; ++i)
        clients.emplace_back([&, i] {
            PoolerClient c(p);
            ++sent;
            begins[i] = c.post(path::kBegin, beginJson(p));
        });
    ASSERT_TRUE(waitFor([&] { return sent == kBegins; }, 10s));
    std::this_thread::sleep_for(300ms); // lets the begins reach the pooler (pacing only)

    for (int i = 0; i < 5; ++i) {
        PoolerClient plain(p);
        const Reply r = plain.post(path::kQuery, statementJson(p, "SELECT 1 AS um"));
        EXPECT_EQ(r.status, 200) << "select " << i << ": " << r.body;
        std::this_thread::sleep_for(100ms);
    }
    for (auto& t : clients)
        t.join();
    for (const Reply& r : begins) {
        // Over the share (429), or over the begins' share of the workers (503): at once, and
        // told when to try again.
        EXPECT_TRUE(r.status == 429 || r.status == 503) << r.status << " " << r.body;
        EXPECT_FALSE(r.header("Retry-After").empty());
    }
    const auto handle = parseTransactionResult(held.body).handle;
    EXPECT_EQ(holder.post(path::kRollback, toJson(TransactionRequest{{p.poolerName(), handle, {}}})).status,
              200);
}

// Begins that wait for a pooled connection take at most their share of the workers (all but a
// quarter): a request that needs no connection is still served meanwhile. The pool's one
// connection is held by a plain statement that sleeps.
TEST(LoadDrills, BeginsWaitingForAConnectionLeaveWorkersToPlainRequests)
{
    PoolerProcess& p = attached("worker_queue = 0",
                                "transactions_per_identity = 8\ntransactions_per_address = 8\n"
                                "acquire_timeout_ms = 20000",
                                8, 1);
    std::atomic<bool> sleeping{false};
    Reply slept;
    std::thread sleeper([&] {
        PoolerClient c(p);
        sleeping = true;
        slept = c.post(path::kQuery, statementJson(p, "SELECT SLEEP(4) AS s"));
    });
    ASSERT_TRUE(waitFor([&] { return sleeping.load(); }, 10s));
    std::this_thread::sleep_for(300ms); // lets the statement take the connection (pacing only)

    constexpr int kBegins = 7; // with the sleeper, one per worker thread
    std::atomic<int> sent{0};
    std::vector<Reply> begins(kBegins);
    std::vector<std::thread> clients;
    for (int i = 0; i < kBegins; ++i)
        clients.emplace_back([&, i] {
            PoolerClient c(p);
            ++sent;
            begins[i] = c.post(path::kBegin, beginJson(p));
        });
    ASSERT_TRUE(waitFor([&] { return sent == kBegins; }, 10s));
    std::this_thread::sleep_for(300ms); // lets the begins reach the pooler (pacing only)

    PoolerClient plain(p);
    const Reply list = plain.get(path::kPoolers);
    EXPECT_EQ(list.status, 200) << list.body;

    sleeper.join(); // the connection goes back; the waiting begins get it in turn
    EXPECT_EQ(slept.status, 200) << slept.body;
    for (auto& t : clients)
        t.join();
    int refused = 0;
    for (const Reply& r : begins) {
        if (r.status == 200) {
            const auto handle = parseTransactionResult(r.body).handle;
            PoolerClient c(p);
            EXPECT_EQ(
                c.post(path::kRollback, toJson(TransactionRequest{{p.poolerName(), handle, {}}})).status,
                200);
            continue;
        }
        EXPECT_EQ(r.status, 503) << r.body;
        EXPECT_FALSE(r.header("Retry-After").empty());
        ++refused;
    }
    EXPECT_GE(refused, 1);
}

// ---- a reader too slow for its answer ----------------------------------------------------------

// A client that stops reading a big answer past the write limit: the access log records the
// abandoned answer with its own status, and once the client reads again the answer ends with the
// error member and the final chunk instead of stopping mid-row.
TEST(LoadDrills, AbandonedAnswerEndsWithTheErrorMemberAndIsLoggedSo)
{
    PoolerProcess& p = attached("write_timeout_s = 2", {});
    RawConnection reader(p.port(), 16 * 1024);
    const std::string sql = statementJson(p, kBigResult);
    ASSERT_TRUE(reader.send(postHead(path::kQuery, "", sql.size()) + sql));
    ASSERT_EQ(reader.readHead(), 200) << reader.received.substr(0, 300);
    ASSERT_TRUE(reader.readAtLeast(256 * 1024)); // the rows flow ...
    // ... then the client stops reading until the pooler gives up on it.
    EXPECT_TRUE(p.waitForLog(std::string(path::kQuery) + " 408 ", 20000)) << p.logTail();

    reader.readToEnd();
    const Dechunked answer = dechunk(reader.received);
    EXPECT_TRUE(answer.complete) << "sem o último pedaço; fim: "
                                 << reader.received.substr(reader.received.size() - 200);
    try {
        parseQueryResult(answer.body);
        ADD_FAILURE() << "a resposta interrompida foi lida como completa";
    } catch (const ErrorReplyError& e) {
        EXPECT_EQ(e.reply().kind, ErrorReply::Kind::Unavailable) << e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "resposta ilegível: " << e.what();
    }
}

// ---- request bodies in flight ----------------------------------------------------------------------

// The bodies of all requests in flight together are bounded: one past the bound is refused at
// once (503, Retry-After) before any of its body is read, and the room comes back when a body goes.
TEST(LoadDrills, BodiesInFlightAreBounded)
{
    PoolerProcess& p = attached("body_max_bytes = 1048576\nbody_memory_max_bytes = 1572864", {});
    const std::string head = postHead(path::kExecute, "Expect: 100-continue\r\n", 1000000);

    RawConnection first(p.port());
    ASSERT_TRUE(first.send(head));
    ASSERT_EQ(first.readHead(), 100) << first.received; // admitted: its body counts now

    RawConnection second(p.port());
    ASSERT_TRUE(second.send(head));
    EXPECT_EQ(second.readHead(), 503) << second.received;
    EXPECT_NE(second.received.find("Retry-After: "), std::string::npos) << second.received;

    first.close(); // its body will never come: the room goes back
    EXPECT_TRUE(waitFor(
        [&] {
            RawConnection next(p.port());
            return next.send(head) && next.readHead() == 100;
        },
        10s));
}

// A path with bytes that are not UTF-8 (or are control characters) is written escaped into the
// access log, never raw.
TEST(LoadDrills, PathBytesAreEscapedInTheAccessLog)
{
    PoolerProcess& p = base();
    RawConnection c(p.port());
    ASSERT_TRUE(c.send("GET /v1/caf\xc3\xa9/\xff\xfe\\ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(c.readHead(), 404) << c.received;
    EXPECT_TRUE(p.waitForLog("GET /v1/caf\xc3\xa9/\\xff\\xfe\\x5c 404 ")) << p.logTail();
}

} // namespace
