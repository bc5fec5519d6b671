// Drills: the attacks and faults the pooler must survive, each re-run against a real
// tervalis-pooler over its managed MariaDB. Loopback only; every loop is bounded in count and time.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mysql.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "DrillKit.h"
#include "PoolerClient.h"
#include "fixtures/Loopback.h"
#include "managed/Backup.h"
#include "protocol/Codec.h"

using namespace tervalis::testing;
using namespace tervalis::testing::drills;
using namespace tervalis::protocol;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// A variable the managed database must not inherit; set before any pooler starts.
const char* kSecretVariable = "TERVALIS_DRILL_SECRET";
const bool kSecretSet = [] { return setenv(kSecretVariable, "nao-deve-vazar", 1) == 0; }();

constexpr std::size_t kMiB = 1024 * 1024;

// ---- pooler instances -----------------------------------------------------------------------

// Own database; small body and SQL limits so the bombs stay cheap.
PoolerProcess& plain()
{
    PoolerOptions o;
    o.serverSettings = "body_max_bytes = 1048576\nsql_max_bytes = 65536\nbody_timeout_ms = 1000";
    return sharedPooler(o);
}

PoolerProcess& attached(FixtureAuth auth, std::string server = {}, std::string pooler = {},
                        unsigned threads = 16)
{
    PoolerOptions o;
    o.auth = auth;
    o.attachTo = &plain();
    o.serverSettings = std::move(server);
    o.poolerSettings = std::move(pooler);
    o.threads = threads;
    return sharedPooler(o);
}

std::string basicHeader(const PoolerProcess& p, const std::string& password)
{
    return "Basic " + base64Encode(p.user() + ":" + password);
}

std::string kindOf(const std::string& body)
{
    try {
        return kindName(parseErrorReply(body).kind);
    } catch (const std::exception&) {
        return "(sem JSON: " + body.substr(0, 200) + ")";
    }
}

// Peak resident memory of a process, in bytes.
std::size_t peakMemory(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

bool aliveNotZombie(pid_t pid)
{
    if (pid <= 0 || kill(pid, 0) != 0)
        return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = s.rfind(')');
    return close == std::string::npos || close + 2 >= s.size() || s[close + 2] != 'Z';
}

pid_t databasePid(const PoolerProcess& p)
{
    std::ifstream in(p.dataDir() / "mariadbd.pid");
    long pid = 0;
    in >> pid;
    return static_cast<pid_t>(pid);
}

// The first value `sql` answers, asked straight over the managed socket (not through the pooler:
// every request to the pooler may be the one a drill holds back, and what the pooler's sessions
// hide from other sessions shows here). Nothing when the statement fails or answers no row.
std::optional<std::string> directValue(const PoolerProcess& p, const std::string& sql)
{
    MYSQL* conn = mysql_init(nullptr);
    std::optional<std::string> value;
    if (mysql_real_connect(conn, nullptr, p.dbUser().c_str(), p.dbPassword().c_str(), p.schema().c_str(), 0,
                           p.socketPath().c_str(), 0) &&
        mysql_real_query(conn, sql.data(), sql.size()) == 0)
        if (MYSQL_RES* r = mysql_store_result(conn)) {
            if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
                value = row[0];
            mysql_free_result(r);
        }
    mysql_close(conn);
    return value;
}

// Whether a statement starting with aText is running in the database now.
bool statementRunning(const PoolerProcess& p, const std::string& aText)
{
    const auto n = directValue(p, "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE '" +
                                      aText + "%'");
    return n && *n != "0";
}

// ---- raw HTTP over one TCP connection ---------------------------------------------------------

struct RawReply
{
    int status = 0;
    std::string head;
    std::string body;
    bool has(const std::string& text) const { return head.find(text) != std::string::npos; }
};

// Reads one answer (Content-Length or connection close).
RawReply readReply(int fd)
{
    std::string data;
    char buf[65536];
    RawReply r;
    std::size_t headEnd = std::string::npos;
    std::size_t want = std::string::npos;
    for (;;) {
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            r.head = data.substr(0, headEnd);
            if (r.head.size() > 12)
                r.status = std::atoi(r.head.c_str() + 9);
            std::string lower = r.head;
            for (auto& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const auto cl = lower.find("content-length:");
            if (cl != std::string::npos)
                want = headEnd + 4 + std::stoull(lower.substr(cl + 15));
        }
        if (want != std::string::npos && data.size() >= want)
            break;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    if (headEnd != std::string::npos)
        r.body = data.substr(headEnd + 4, want == std::string::npos ? std::string::npos : want - headEnd - 4);
    return r;
}

// Sends head and body from a second thread (an early answer is read while the body still goes
// out; the sender stops when the pooler closes) and reads the answer.
RawReply exchange(int port, const std::string& head, const std::function<void(int)>& body = {})
{
    const int fd = connectTo(port);
    std::thread sender([&] {
        if (sendAll(fd, head) && body)
            body(fd);
    });
    RawReply r = readReply(fd);
    shutdown(fd, SHUT_RDWR);
    sender.join();
    close(fd);
    return r;
}

std::string gzip(const std::string& plainText)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, plainText.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plainText.data()));
    z.avail_in = static_cast<uInt>(plainText.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The pooler still serves an ordinary client.
void expectServes(PoolerProcess& p, const std::string& authorization = {})
{
    ASSERT_TRUE(p.running()) << p.logTail();
    PoolerClient client(p);
    if (!authorization.empty())
        client.setHeader("Authorization", authorization);
    const Reply r = client.post(path::kQuery, statementJson(p, "SELECT 1 AS um"));
    EXPECT_EQ(r.status, 200) << r.body;
}

// ---- nesting before authentication --------------------------------------------------------------

TEST(Drills, DeeplyNestedBodyIsRefusedWithoutCrashing)
{
    PoolerProcess& p = attached(FixtureAuth::Basic, "body_max_bytes = 4194304");
    constexpr std::size_t depth = 1000000;
    const std::string nested =
        R"({"sql":"select 1","x":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    struct Case
    {
        const char* name;
        std::string authorization;
        int status;
        const char* kind;
    };
    const Case cases[] = {{"sem credenciais", "", 401, "auth"},
                          {"credenciais erradas", basicHeader(p, "errada"), 401, "auth"},
                          {"credenciais certas", basicHeader(p, p.password()), 400, "bad_request"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string extra = c.authorization.empty() ? "" : "Authorization: " + c.authorization + "\r\n";
        const RawReply r = exchange(p.port(), postHead(path::kQuery, extra, nested.size()),
                                    [&](int fd) { sendAll(fd, nested); });
        EXPECT_EQ(r.status, c.status) << r.head << "\n" << p.logTail();
        EXPECT_EQ(kindOf(r.body), c.kind);
        ASSERT_TRUE(p.running()) << p.logTail();
    }
    expectServes(p, basicHeader(p, p.password()));
}

// ---- connections that hold the server ------------------------------------------------------------

TEST(Drills, IdleAndSlowConnectionsDoNotKeepOthersOut)
{
    // Few threads, so that a handful of silent connections would occupy them all.
    PoolerProcess& p = attached(FixtureAuth::None, "body_timeout_ms = 1000", {}, 4);
    std::vector<int> idle;
    for (int i = 0; i < 4; ++i)
        idle.push_back(connectTo(p.port()));
    PoolerClient client(p);
    const auto sent = Clock::now();
    const Reply r = client.post(path::kQuery, statementJson(p, "SELECT 1"));
    const auto waited = Clock::now() - sent;
    EXPECT_EQ(r.status, 200) << r.body;
    // Idle connections are dropped after the keep-alive time (5 s), not held for 30 s.
    EXPECT_LT(waited, 20s);
    for (int fd : idle)
        close(fd);

    // A body that trickles in is cut off at the body time limit.
    const std::string body = statementJson(p, "SELECT 1");
    const RawReply slow = exchange(p.port(), postHead(path::kQuery, "", body.size()), [&](int fd) {
        for (std::size_t i = 0; i < body.size() && i < 40; ++i) {
            if (!sendAll(fd, body.substr(i, 1)))
                return;
            std::this_thread::sleep_for(200ms);
        }
    });
    EXPECT_EQ(slow.status, 408) << slow.head;
    EXPECT_EQ(kindOf(slow.body), "bad_request");
    expectServes(p);
}

TEST(Drills, ThousandsOfIdleAndTricklingConnectionsDoNotDelayANewClient)
{
    raiseFileLimit();
    // Held connections are not timed out during the drill: they are held, not dropped.
    PoolerProcess& p = attached(FixtureAuth::None, "keepalive_timeout_s = 120\nheader_timeout_ms = 120000\n"
                                                   "connections_per_address = 150");
    PoolerClient normal(p);
    ASSERT_EQ(normal.post(path::kQuery, statementJson(p, "SELECT 1")).status, 200);

    // 1,800 silent connections and 200 that trickle a request head, from 20 addresses.
    constexpr int kAddresses = 20, kPerAddress = 100, kTrickling = 200;
    std::vector<int> held;
    for (int a = 0; a < kAddresses; ++a)
        for (int i = 0; i < kPerAddress; ++i)
            if (const int fd = connectFrom(p.port(), "127.0.1." + std::to_string(a + 1)); fd >= 0)
                held.push_back(fd);
    ASSERT_EQ(held.size(), std::size_t{kAddresses * kPerAddress}) << p.logTail();
    const std::string head = "POST /v1/query HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n";
    std::atomic<bool> stop{false};
    std::thread trickler([&] {
        for (std::size_t byte = 0; byte < head.size() && !stop; ++byte) {
            for (int i = 0; i < kTrickling; ++i)
                send(held[static_cast<std::size_t>(i)], &head[byte], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            for (int t = 0; t < 10 && !stop; ++t)
                std::this_thread::sleep_for(50ms);
        }
    });
    std::this_thread::sleep_for(300ms); // the pooler has taken them all in

    // A new client is answered at once (bound only against a hang), and the known one still is.
    const std::string body = statementJson(p, "SELECT 2 AS dois");
    const int fd = connectTo(p.port());
    timeval tv{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    const auto sent = Clock::now();
    ASSERT_TRUE(sendAll(fd, postHead(path::kQuery, "", body.size()) + body));
    const RawReply fresh = readReply(fd);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    close(fd);
    std::cout << "[          ] novo cliente com " << held.size() << " conexões abertas: " << waited.count()
              << " ms" << std::endl;
    EXPECT_EQ(fresh.status, 200) << fresh.head << "\n" << p.logTail();
    EXPECT_NE(fresh.body.find("\"2\""), std::string::npos) << fresh.body;
    EXPECT_LT(waited, 5s);
    EXPECT_EQ(normal.post(path::kQuery, statementJson(p, "SELECT 1")).status, 200);

    // One address past its share is refused at once, with the protocol's answer; others are not.
    std::vector<int> mine;
    for (int i = 0; i < 150; ++i)
        if (const int c = connectFrom(p.port(), "127.0.2.1"); c >= 0)
            mine.push_back(c);
    ASSERT_EQ(mine.size(), 150u);
    const int extra = connectFrom(p.port(), "127.0.2.1");
    ASSERT_GE(extra, 0);
    const RawReply refused = readReply(extra);
    close(extra);
    EXPECT_EQ(refused.status, 503) << refused.head;
    EXPECT_EQ(kindOf(refused.body), "unavailable");
    EXPECT_TRUE(refused.has("Retry-After")) << refused.head;
    expectServes(p);

    stop = true;
    trickler.join();
    for (int c : held)
        close(c);
    for (int c : mine)
        close(c);
    expectServes(p);
}

TEST(Drills, ConnectionCapsRefuseAtOnceAndFreeAgain)
{
    struct Case
    {
        const char* name;
        std::string settings;
        std::size_t cap;
        bool oneAddress; // all from one address, or each from its own
    };
    const Case cases[] = {{"por endereço", "connections_per_address = 5", 5, true},
                          {"no total", "max_connections = 16", 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolerProcess& p = attached(FixtureAuth::None, c.settings);
        auto source = [&](std::size_t i) { return "127.0.3." + std::to_string(c.oneAddress ? 1 : i + 1); };
        std::vector<int> held;
        for (std::size_t i = 0; i < c.cap; ++i)
            if (const int fd = connectFrom(p.port(), source(i)); fd >= 0)
                held.push_back(fd);
        ASSERT_EQ(held.size(), c.cap);
        std::this_thread::sleep_for(200ms); // all taken in before the next one
        const int over = connectFrom(p.port(), source(c.cap));
        ASSERT_GE(over, 0);
        const RawReply refused = readReply(over);
        close(over);
        EXPECT_EQ(refused.status, 503) << refused.head;
        EXPECT_EQ(kindOf(refused.body), "unavailable");
        EXPECT_TRUE(refused.has("Retry-After")) << refused.head;
        // A closed connection frees its place.
        close(held.back());
        held.pop_back();
        EXPECT_TRUE(waitFor(
            [&] {
                const int fd = connectFrom(p.port(), source(c.cap));
                if (fd < 0)
                    return false;
                const std::string body = statementJson(p, "SELECT 1");
                const bool ok = sendAll(fd, postHead(path::kQuery, "", body.size()) + body) &&
                                readReply(fd).status == 200;
                close(fd);
                return ok;
            },
            10s));
        for (int fd : held)
            close(fd);
    }
}

TEST(Drills, SilentAndTricklingConnectionsAreDroppedInTime)
{
    PoolerProcess& p = attached(FixtureAuth::None, "keepalive_timeout_s = 1\nheader_timeout_ms = 1000");
    struct Case
    {
        const char* name;
        std::string bytes; // sent one every 300 ms; empty: nothing at all
    };
    const Case cases[] = {
        {"calada", ""},
        {"cabeçalho a conta-gotas", "POST /v1/query HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = connectTo(p.port());
        const auto opened = Clock::now();
        std::thread sender([&] {
            for (char b : c.bytes) {
                if (send(fd, &b, 1, MSG_NOSIGNAL) != 1)
                    return;
                std::this_thread::sleep_for(300ms);
            }
        });
        // The pooler closes the connection without an answer (0: closed; -1 would be our guard).
        char buf[256];
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        const auto lasted = Clock::now() - opened;
        shutdown(fd, SHUT_RDWR);
        sender.join();
        close(fd);
        EXPECT_EQ(n, 0);
        EXPECT_LT(lasted, 15s);
    }
    expectServes(p);
}

// The body of a chunked answer, or nothing when it ends before its last chunk.
std::optional<std::string> unchunked(const std::string& body)
{
    std::string out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t lineEnd = body.find("\r\n", at);
        if (lineEnd == std::string::npos)
            return std::nullopt;
        const std::size_t size = std::stoull(body.substr(at, lineEnd - at), nullptr, 16);
        at = lineEnd + 2;
        if (size == 0)
            return body.compare(at, std::string::npos, "\r\n") == 0 ? std::optional(out) : std::nullopt;
        if (at + size + 2 > body.size() || body.compare(at + size, 2, "\r\n") != 0)
            return std::nullopt;
        out.append(body, at, size);
        at += size + 2;
    }
}

// A streamed answer far bigger than what the sockets hold goes out piece by piece as the client
// makes room: a slow reader gets every byte, in order; one that stops reading is dropped after the
// write limit, its answer never complete, and takes no worker along.
TEST(Drills, StreamedAnswerFollowsTheReader)
{
    PoolerProcess& p = attached(FixtureAuth::None, "write_timeout_s = 1");
    const std::string sql = "SELECT seq, REPEAT('x', 200) AS texto FROM seq_1_to_60000";
    const Reply fast = PoolerClient(p).post(path::kQuery, statementJson(p, sql));
    ASSERT_EQ(fast.status, 200);
    ASSERT_GT(fast.body.size(), 12 * kMiB);

    struct Case
    {
        const char* name;
        std::chrono::milliseconds pauseFirst; // before reading anything
        std::chrono::microseconds pauseEach;  // between reads of 16 KiB
        bool whole;
    };
    const Case cases[] = {{"lê devagar", 0ms, 300us, true}, {"para de ler", 4000ms, 0us, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = connectTo(p.port(), 16 * 1024);
        const std::string body = statementJson(p, sql);
        ASSERT_TRUE(sendAll(fd, postHead(path::kQuery, "Connection: close\r\n", body.size()) + body));
        std::this_thread::sleep_for(c.pauseFirst);
        std::string data;
        char buf[16 * 1024];
        ssize_t n;
        while ((n = recv(fd, buf, sizeof buf, 0)) > 0) {
            data.append(buf, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(c.pauseEach);
        }
        close(fd);
        EXPECT_EQ(n, 0) << "the connection did not end by itself";
        const std::size_t headEnd = data.find("\r\n\r\n");
        ASSERT_NE(headEnd, std::string::npos);
        EXPECT_EQ(data.rfind("HTTP/1.1 200", 0), 0u);
        EXPECT_NE(data.find("Transfer-Encoding: chunked"), std::string::npos) << data.substr(0, headEnd);
        const std::optional<std::string> got = unchunked(data.substr(headEnd + 4));
        if (c.whole) {
            ASSERT_TRUE(got.has_value()) << data.size() << " bytes";
            EXPECT_TRUE(*got == fast.body) << got->size() << " bytes against " << fast.body.size();
        } else if (got) {
            // Given up on, it never reads as whole: what the sockets still took ends with the
            // error member (else it has no final chunk).
            EXPECT_LT(got->size(), fast.body.size())
                << "the whole answer fit in the sockets: the case shows nothing";
            EXPECT_THROW(parseQueryResult(*got), ErrorReplyError);
        }
    }
    expectServes(p);
}

TEST(Drills, SaturatedWorkersAnswerUnavailableAtOnce)
{
    // One worker, no queue: a slow statement takes all the database work there is.
    PoolerProcess& p = attached(FixtureAuth::None, "threads = 1\nworker_queue = 0");
    std::atomic<bool> slowDone{false};
    Reply slow;
    std::thread holder([&] {
        PoolerClient c(p);
        slow = c.post(path::kQuery, statementJson(p, "SELECT SLEEP(3) AS s"));
        slowDone = true;
    });
    // The one worker is taken once the slow statement runs in the database.
    ASSERT_TRUE(waitFor([&] { return statementRunning(p, "SELECT SLEEP(3)"); }, 10s));
    PoolerClient other(p);
    const Reply busy = other.post(path::kQuery, statementJson(p, "SELECT 1"));
    const bool answeredFirst = !slowDone;
    holder.join();
    EXPECT_EQ(busy.status, 503) << busy.body;
    EXPECT_EQ(kindOf(busy.body), "unavailable");
    EXPECT_FALSE(busy.header("Retry-After").empty());
    EXPECT_TRUE(answeredFirst) << "the refusal waited for the busy worker";
    EXPECT_EQ(slow.status, 200) << slow.body;
    // Served again once the worker is free (it may still be finishing the slow request's task).
    EXPECT_TRUE(
        waitFor([&] { return other.post(path::kQuery, statementJson(p, "SELECT 1")).status == 200; }, 10s));
}

// ---- a killed pooler and its database --------------------------------------------------------------

// A stop while it holds everything a connection can hold ends by itself, with status 0, and takes
// its database along. (A fault at shutdown shows here when the pooler under test is built with
// AddressSanitizer, as scripts/test does after the suite.)
TEST(Drills, StopWhileServingEndsCleanly)
{
    PoolerProcess p; // own database
    const pid_t db = databasePid(p);
    ASSERT_GT(db, 0);
    PoolerClient open(p), idle(p), big(p);
    // An open transaction with a change, a kept-alive connection and a streamed answer.
    const Reply begun = open.post(path::kBegin, toJson(TransactionRequest{{p.poolerName(), {}, {}}}));
    ASSERT_EQ(begun.status, 200) << begun.body;
    const std::string handle = parseTransactionResult(begun.body).handle;
    open.execute("CREATE TABLE IF NOT EXISTS drill_stop (id INT PRIMARY KEY) ENGINE=InnoDB");
    EXPECT_EQ(open.post(path::kExecute, statementJson(p, "INSERT INTO drill_stop VALUES (1)", handle)).status,
              200);
    EXPECT_EQ(idle.post(path::kQuery, statementJson(p, "SELECT 1")).status, 200);
    const Reply rows =
        big.post(path::kQuery, statementJson(p, "SELECT seq, REPEAT('x', 200) FROM seq_1_to_20000"));
    EXPECT_EQ(rows.status, 200);
    EXPECT_GT(rows.body.size(), 4'000'000u);

    p.stop();
    EXPECT_TRUE(p.endedCleanly()) << p.logTail();
    EXPECT_TRUE(waitFor([&] { return !aliveNotZombie(db); }, 60s)) << "mariadbd sobreviveu ao pooler";
}

TEST(Drills, KilledPoolerTakesItsDatabaseAlongAndStartsAgainOnTheSameFolder)
{
    PoolerProcess p; // own database
    const pid_t db = databasePid(p);
    ASSERT_GT(db, 0);
    p.kill9();
    EXPECT_TRUE(waitFor([&] { return !aliveNotZombie(db); }, 60s)) << "mariadbd sobreviveu ao pooler";
    ASSERT_NO_THROW(p.restart());
    expectServes(p);

    // A server of our own folder left running (here: started by hand, as a killed pooler would
    // have left it) is shut down and replaced.
    p.stop();
    ASSERT_FALSE(aliveNotZombie(databasePid(p)));
    const fs::path dir = p.dataDir();
    const std::string server = fs::exists("/usr/sbin/mariadbd") ? "/usr/sbin/mariadbd" : "/usr/sbin/mysqld";
    std::vector<std::string> args = {server,
                                     "--defaults-file=" + (sourceDir() / "db" / "mariadb.cnf").string(),
                                     "--datadir=" + dir.string(),
                                     "--socket=" + (dir / "mariadbd.sock").string(),
                                     "--pid-file=" + (dir / "mariadbd.pid").string(),
                                     "--log-error=" + (dir / "leftover.err").string(),
                                     "--skip-networking"};
    if (geteuid() == 0)
        args.push_back("--user=root");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t leftover = fork();
    if (leftover == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    // Ready, as a server left behind would be (mariadbd ignores a SIGTERM that comes before).
    auto ready = [&] {
        std::ifstream log(dir / "leftover.err");
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        return text.find("ready for connections") != std::string::npos;
    };
    ASSERT_TRUE(waitFor([&] { return databasePid(p) == leftover && ready(); }, 60s));
    ASSERT_NO_THROW(p.restart()) << p.logTail();
    int status = 0;
    EXPECT_EQ(waitpid(leftover, &status, 0), leftover);
    EXPECT_TRUE(WIFEXITED(status)) << "o servidor deixado para trás não terminou limpo\n"
                                   << std::ifstream(dir / "leftover.err").rdbuf() << p.logTail();
    expectServes(p);

    // A pid file naming some other process: that process is left alone.
    p.stop();
    const pid_t foreign = fork();
    if (foreign == 0) {
        execl("/bin/sleep", "sleep", "60", nullptr);
        _exit(127);
    }
    std::ofstream(dir / "mariadbd.pid") << foreign << "\n";
    ASSERT_NO_THROW(p.restart()) << p.logTail();
    EXPECT_EQ(waitpid(foreign, &status, WNOHANG), 0) << "um processo alheio foi encerrado";
    kill(foreign, SIGKILL);
    waitpid(foreign, &status, 0);
    expectServes(p);
}

// Started again at once after a kill -9, the pooler finds its old database shutting down (the
// SIGTERM it got when its pooler died removed the socket first) and waits for it to end.
TEST(Drills, KilledPoolerStartsAgainAtOnce)
{
    PoolerProcess p; // own database
    const pid_t db = databasePid(p);
    ASSERT_GT(db, 0);
    const fs::path socket = p.socketPath();
    p.kill9();
    // Started while the old server is between its socket going and its end (watched closely: that
    // lasts a fraction of a second).
    const auto deadline = Clock::now() + 30s;
    while (fs::exists(socket) && aliveNotZombie(db) && Clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(aliveNotZombie(db)) << "o servidor antigo terminou antes: o caso não seria exercitado";
    ASSERT_NO_THROW(p.restart()) << p.logTail();
    EXPECT_TRUE(p.waitForLog("sem socket; esperando que termine")) << p.logTail();
    EXPECT_FALSE(aliveNotZombie(db));
    expectServes(p);
}

// ---- size bombs ----------------------------------------------------------------------------------

TEST(Drills, SizeBombsAreRefusedWithinBoundedMemory)
{
    PoolerProcess& p = plain();
    expectServes(p);
    const std::size_t before = peakMemory(p.pid());
    const std::string open = R"({"sql":"select 1")";
    constexpr std::size_t bomb = 64 * kMiB;

    struct Case
    {
        const char* name;
        std::function<RawReply()> send;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"corpo em pedaços (chunked)",
         [&] {
             const std::string head =
                 "POST /v1/query HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                 "Transfer-Encoding: chunked\r\n\r\n";
             return exchange(p.port(), head, [&](int fd) {
                 const std::string spaces(64 * 1024, ' ');
                 char size[32];
                 std::snprintf(size, sizeof size, "%zx\r\n", open.size());
                 if (!sendAll(fd, size + open + "\r\n"))
                     return;
                 std::snprintf(size, sizeof size, "%zx\r\n", spaces.size());
                 for (std::size_t sent = 0; sent < bomb; sent += spaces.size())
                     if (!sendAll(fd, size + spaces + "\r\n"))
                         return;
                 sendAll(fd, "1\r\n}\r\n0\r\n\r\n");
             });
         },
         "corpo"},
        {"gzip que se expande",
         [&] {
             const std::string packed = gzip(open + std::string(bomb, ' ') + "}");
             return exchange(p.port(), postHead(path::kQuery, "Content-Encoding: gzip\r\n", packed.size()),
                             [&](int fd) { sendAll(fd, packed); });
         },
         "descompactado"},
        {"cabeçalhos demais",
         [&] {
             std::string extra;
             for (int i = 0; i < 1000; ++i)
                 extra += "X-Drill-" + std::to_string(i) + ": v\r\n";
             const std::string body = statementJson(p, "SELECT 1");
             return exchange(p.port(), postHead(path::kQuery, extra, body.size()),
                             [&](int fd) { sendAll(fd, body); });
         },
         "cabeçalhos"},
        {"SQL enorme",
         [&] {
             const std::string body = statementJson(p, "SELECT 1 -- " + std::string(200 * 1024, 'x'));
             return exchange(p.port(), postHead(path::kQuery, "", body.size()),
                             [&](int fd) { sendAll(fd, body); });
         },
         "texto SQL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RawReply r = c.send();
        EXPECT_EQ(r.status, 413) << r.head << r.body.substr(0, 300);
        EXPECT_EQ(kindOf(r.body), "over_limit");
        EXPECT_NE(r.body.find(c.says), std::string::npos) << r.body;
        expectServes(p);
    }
    // None of the 64 MiB bombs was held in memory.
    EXPECT_LT(peakMemory(p.pid()), before + 48 * kMiB);
}

// Many placeholders, or big parameters beside a big description (many columns), hold no database
// connection: sent with the prepare at once, the server stopped reading them while it wrote the
// prepare's answer, and both sides waited for a minute. Past the limit, a statement is refused
// at once, naming it.
TEST(Drills, ManyPlaceholdersOrBigParametersHoldNoConnection)
{
    PoolerProcess& p = attached(FixtureAuth::None, "body_max_bytes = 16777216\nsql_max_bytes = 1048576");
    auto select = [&](std::size_t placeholders, std::size_t columns, const std::string& value) {
        StatementRequest r;
        r.pooler = p.poolerName();
        r.sql = "SELECT 1";
        for (std::size_t i = 1; i < columns; ++i)
            r.sql += ", 1";
        for (std::size_t i = 0; i < placeholders; ++i) {
            r.sql += ", :p" + std::to_string(i);
            r.params.push_back({"p" + std::to_string(i), Value::of(value)});
        }
        return toJson(r);
    };
    // Eight at once (as many as the pool has connections), then an ordinary client.
    const std::string tooMany = select(60000, 1, "1");
    std::vector<Reply> refused(8);
    std::vector<std::thread> senders;
    for (auto& r : refused)
        senders.emplace_back([&] { r = PoolerClient(p).post(path::kQuery, tooMany); });
    for (auto& t : senders)
        t.join();
    for (const Reply& r : refused) {
        EXPECT_EQ(r.status, 413) << r.body.substr(0, 300);
        EXPECT_EQ(kindOf(r.body), "over_limit");
        EXPECT_NE(r.body.find("10000"), std::string::npos) << r.body.substr(0, 300);
    }
    expectServes(p);

    struct Case
    {
        const char* name;
        std::size_t placeholders, columns;
        std::string value;
    };
    const Case cases[] = {{"no limite", 10000, 1, "1"},
                          {"parâmetro grande, muitas colunas", 1, 20000, std::string(4 * kMiB, 'x')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply r = PoolerClient(p).post(path::kQuery, select(c.placeholders, c.columns, c.value));
        ASSERT_EQ(r.status, 200) << r.body.substr(0, 300);
        const QueryResult result = parseQueryResult(r.body);
        ASSERT_EQ(result.columns.size(), c.placeholders + c.columns);
        EXPECT_EQ(result.rows.at(0).back(), std::optional<std::string>(c.value));
    }
    expectServes(p);
}

// ---- password guessing -------------------------------------------------------------------------

TEST(Drills, PasswordGuessingIsThrottledAndKnownClientsAreServed)
{
    PoolerProcess& p = attached(FixtureAuth::Basic, "threads = 24");
    const std::string good = basicHeader(p, p.password());
    expectServes(p, good); // now its credentials are known

    std::mutex mutex;
    std::map<int, int> statuses;
    std::vector<std::thread> guessers;
    for (int t = 0; t < 15; ++t)
        guessers.emplace_back([&, t] {
            PoolerClient c(p);
            for (int i = 0; i < 8; ++i) {
                c.setHeader("Authorization",
                            basicHeader(p, "palpite-" + std::to_string(t) + "-" + std::to_string(i)));
                const Reply r = c.post(path::kQuery, statementJson(p, "SELECT 1"));
                std::lock_guard lock(mutex);
                ++statuses[r.status];
            }
        });
    int served = 0;
    PoolerClient known(p);
    known.setHeader("Authorization", good);
    for (int i = 0; i < 5; ++i)
        if (known.post(path::kQuery, statementJson(p, "SELECT 1")).status == 200)
            ++served;
    for (auto& g : guessers)
        g.join();

    EXPECT_EQ(served, 5);
    EXPECT_GT(statuses[429], 0) << "nenhuma tentativa foi freada";
    EXPECT_EQ(statuses[429] + statuses[401], 15 * 8);
    // Password checks ran a few at a time (64 MiB each), not fifteen at once.
    EXPECT_LT(peakMemory(p.pid()), 400 * kMiB);
    // After the storm the known client is still served.
    expectServes(p, good);
}

// A guesser on the desktop's own address, under names of its own, right after a start (nothing
// known yet): the desktop with the right password is served at once all along.
TEST(Drills, AGuesserOnTheSameAddressDoesNotLockOutTheRightPassword)
{
    PoolerProcess& p = attached(FixtureAuth::Basic, "threads = 22");
    std::atomic<bool> stop{false};
    std::atomic<int> guesses{0};
    std::thread guesser([&] {
        for (int i = 0; i < 600 && !stop; ++i) { // bounded: 30 s at most
            PoolerClient one(p);
            one.setHeader("Authorization",
                          "Basic " + base64Encode("palpite-" + std::to_string(i) + ":x" + std::to_string(i)));
            one.post(path::kQuery, statementJson(p, "SELECT 1"));
            ++guesses;
            std::this_thread::sleep_for(50ms);
        }
    });
    // Enough failures from this address that an address-wide back-off would be in force.
    const bool enough = waitFor([&] { return guesses >= 40; }, 30s);
    std::map<int, int> desktop;
    std::string refusal;
    PoolerClient known(p);
    known.setHeader("Authorization", basicHeader(p, p.password()));
    for (int i = 0; i < 5; ++i) {
        const Reply r = known.post(path::kQuery, statementJson(p, "SELECT 1"));
        ++desktop[r.status];
        if (r.status != 200)
            refusal = r.body;
    }
    stop = true;
    guesser.join();
    ASSERT_TRUE(enough) << "o adivinhador não chegou a 40 tentativas";
    EXPECT_EQ(desktop[200], 5) << refusal;
}

// ---- a database killed under load -----------------------------------------------------------------

TEST(Drills, KilledDatabaseGivesUnavailableOrRetryAndNothingHalfApplied)
{
    // Own database: it is killed. The pooler's own rerun of a batch is off here, so the kinds a
    // client sees when nothing is rerun show (the rerun has its drill in the cluster tests).
    PoolerOptions o;
    o.poolerSettings = "batch_retries = 0\n";
    PoolerProcess p(o);
    PoolerClient setup(p);
    setup.execute("CREATE TABLE drill_pairs (tag VARCHAR(40) NOT NULL, n INT NOT NULL) ENGINE=InnoDB");

    std::mutex mutex;
    std::map<std::string, int> kinds; // "200", or the error kind with its status
    std::vector<std::string> committed;
    std::atomic<bool> stop{false}, paused{false};
    std::atomic<int> seq{0}, idle{0};
    auto worker = [&] {
        PoolerClient c(p);
        while (!stop) {
            if (paused) {
                ++idle;
                while (paused)
                    std::this_thread::sleep_for(5ms);
                --idle;
            }
            const std::string tag = "t" + std::to_string(seq++);
            BatchRequest b;
            b.pooler = p.poolerName();
            b.steps = {
                {BatchStep::Kind::Execute, "INSERT INTO drill_pairs VALUES (:T, 1)", {{"T", Value::of(tag)}}},
                {BatchStep::Kind::Execute,
                 "INSERT INTO drill_pairs VALUES (:T, 2)",
                 {{"T", Value::of(tag)}}}};
            const Reply r = c.post(path::kBatch, toJson(b));
            std::lock_guard lock(mutex);
            if (r.status == 200) {
                ++kinds["200"];
                committed.push_back(tag);
            } else {
                ++kinds[std::to_string(r.status) + " " + kindOf(r.body)];
            }
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 6; ++i)
        workers.emplace_back(worker);
    std::this_thread::sleep_for(1s);
    const pid_t db = databasePid(p);
    ASSERT_GT(db, 0);
    const std::size_t atKill = [&] {
        std::lock_guard lock(mutex);
        return committed.size();
    }();
    // Killed twice: once under load (statements in flight), once while every pooled connection
    // is idle (the next write on each finds a broken pipe).
    kill(db, SIGKILL);
    ASSERT_TRUE(waitFor([&] { return databasePid(p) != db && aliveNotZombie(databasePid(p)); }, 60s));
    ASSERT_TRUE(waitFor(
        [&] {
            std::lock_guard lock(mutex);
            return committed.size() > atKill + 20;
        },
        60s));
    paused = true;
    ASSERT_TRUE(waitFor([&] { return idle == 6; }, 60s));
    const pid_t second = databasePid(p);
    kill(second, SIGKILL);
    std::this_thread::sleep_for(100ms);
    paused = false;
    // Served again once the pooler restarted its database: a run of new commits after the kill.
    const bool recovered = waitFor(
        [&] {
            std::lock_guard lock(mutex);
            return databasePid(p) != second && aliveNotZombie(databasePid(p)) &&
                   committed.size() > atKill + 100;
        },
        90s);
    stop = true;
    for (auto& w : workers)
        w.join();
    EXPECT_TRUE(recovered) << p.logTail();
    std::cout << "[          ] respostas:";
    for (const auto& [k, n] : kinds)
        std::cout << " " << k << "=" << n;
    std::cout << std::endl;

    std::string seen;
    for (const auto& [k, n] : kinds)
        seen += k + "=" + std::to_string(n) + " ";
    for (const auto& [k, n] : kinds)
        EXPECT_TRUE(k == "200" || k == "503 unavailable" || k == "409 retry") << seen;
    EXPECT_GT(kinds["503 unavailable"], 0) << seen;

    // All or nothing: each batch left both rows or none, and every answered one left both.
    const auto broken = setup.query("SELECT tag FROM drill_pairs GROUP BY tag HAVING COUNT(*) <> 2");
    EXPECT_TRUE(broken.rows.empty()) << broken.rows.size() << " lotes pela metade";
    const auto total = setup.query("SELECT COUNT(DISTINCT tag) FROM drill_pairs");
    EXPECT_GE(std::stoull(*total.rows.at(0).at(0)), committed.size());
}

TEST(Drills, DeadlockIsARetryThatUndoesTheTransaction)
{
    PoolerProcess& p = attached(FixtureAuth::None);
    PoolerClient setup(p);
    setup.execute("CREATE TABLE IF NOT EXISTS drill_lock (id INT PRIMARY KEY, v INT) ENGINE=InnoDB");
    setup.execute("REPLACE INTO drill_lock VALUES (1, 0), (2, 0)");

    PoolerClient a(p), b(p);
    auto begin = [&](PoolerClient& c) {
        const Reply r = c.post(path::kBegin, toJson(TransactionRequest{{p.poolerName(), {}, {}}}));
        EXPECT_EQ(r.status, 200) << r.body;
        return parseTransactionResult(r.body).handle;
    };
    auto update = [&](PoolerClient& c, const std::string& handle, int id) {
        return c.post(
            path::kExecute,
            statementJson(p, "UPDATE drill_lock SET v = v + 1 WHERE id = " + std::to_string(id), handle));
    };
    std::string ha = begin(a), hb = begin(b);
    ha = parseExecuteResult(update(a, ha, 1).body).handle.value_or("");
    hb = parseExecuteResult(update(b, hb, 2).body).handle.value_or("");
    Reply ra;
    std::thread waiting([&] { ra = update(a, ha, 2); }); // waits for b's lock
    std::this_thread::sleep_for(500ms);
    const Reply rb = update(b, hb, 1); // closes the cycle
    waiting.join();

    const Reply& loser = ra.status == 200 ? rb : ra;
    const Reply& winner = ra.status == 200 ? ra : rb;
    EXPECT_EQ(winner.status, 200) << winner.body;
    EXPECT_EQ(loser.status, 409) << loser.body;
    EXPECT_EQ(kindOf(loser.body), "retry");
    EXPECT_EQ(parseErrorReply(loser.body).code, 1213);
    PoolerClient& w = ra.status == 200 ? a : b;
    const auto next = parseExecuteResult(winner.body).handle;
    ASSERT_TRUE(next);
    EXPECT_EQ(w.post(path::kRollback, toJson(TransactionRequest{{p.poolerName(), next, {}}})).status, 200);
    // The loser's transaction was undone whole: no row moved.
    const auto rows = setup.query("SELECT SUM(v) FROM drill_lock");
    EXPECT_EQ(rows.rows.at(0).at(0), std::optional<std::string>("0"));
}

// ---- backups -----------------------------------------------------------------------------------------

// The last good daily backup, a day old, must survive any run of on-demand backups after a damage.
TEST(Drills, OnDemandBackupsDoNotPushOutTheDailyHistory)
{
    PoolerOptions o;
    o.auth = FixtureAuth::Basic;
    o.poolerSettings = "backup_keep = 3\nbackup_manual_keep = 2\nbackup_manual_per_hour = 5";
    PoolerProcess p(o);
    PoolerClient admin(p);
    admin.setHeader("Authorization", basicHeader(p, p.password()));
    const std::string body = R"({"pooler": "tervalis"})";
    const fs::path dir = p.dir() / "backups";

    // Yesterday's daily backup: one taken now, its manifest dated two days back.
    ASSERT_EQ(admin.post("/v1/admin/backup", body).status, 200);
    auto first = tervalis::server::listBackups(dir);
    ASSERT_EQ(first.size(), 1u);
    tervalis::server::BackupManifest daily = first.front().manifest;
    daily.reason = "daily";
    daily.createdEpoch -= 2 * 86400;
    daily.createdAt =
        tervalis::server::utcTimestamp(std::chrono::system_clock::from_time_t(daily.createdEpoch));
    std::ofstream(first.front().manifestFile, std::ios::trunc) << daily.toJson();

    // The vandal, then fifteen on-demand backups in a row.
    std::map<int, int> answers;
    std::string retryAfter;
    for (int i = 0; i < 15; ++i) {
        const Reply r = admin.post("/v1/admin/backup", body);
        ++answers[r.status];
        if (r.status == 429)
            retryAfter = r.header("Retry-After");
    }
    EXPECT_EQ(answers[200], 4) << "no máximo 5 sob demanda por hora, a primeira delas virou a diária";
    EXPECT_EQ(answers[429], 11);
    EXPECT_FALSE(retryAfter.empty());

    const auto left = tervalis::server::listBackups(dir);
    std::map<std::string, int> reasons;
    for (const auto& b : left)
        ++reasons[b.manifest.reason];
    EXPECT_EQ(reasons["manual"], 2) << "backup_manual_keep";
    ASSERT_EQ(reasons["daily"], 1) << "a cópia diária de antes do dano foi removida";
    const auto kept =
        std::find_if(left.begin(), left.end(), [](const auto& b) { return b.manifest.reason == "daily"; });
    EXPECT_NO_THROW(tervalis::server::verifyBackupChecksum(*kept));
}

// Two databases never share a backup folder: the second pooler is refused at start and the first
// one's backups stay.
TEST(Drills, ABackupFolderOfAnotherDatabaseIsRefusedAtStart)
{
    PoolerOptions o;
    o.auth = FixtureAuth::Basic;
    PoolerProcess first(o);
    PoolerClient admin(first);
    admin.setHeader("Authorization", basicHeader(first, first.password()));
    ASSERT_EQ(admin.post("/v1/admin/backup", R"({"pooler": "tervalis"})").status, 200);
    const fs::path shared = first.dir() / "backups";

    PoolerOptions other = o;
    other.poolerSettings = "backup_dir = " + shared.string();
    std::string error;
    try {
        PoolerProcess second(other);
    } catch (const std::exception& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("já é do banco em"), std::string::npos) << error;
    EXPECT_EQ(tervalis::server::listBackups(shared).size(), 1u);
    expectServes(first, basicHeader(first, first.password()));
}

// ---- fair share of the pool --------------------------------------------------------------------------

TEST(Drills, OneClientCannotTakeThePool)
{
    // A begin past the share is refused at once; the short acquire time-out bounds any other wait.
    PoolerProcess& p = attached(FixtureAuth::None, {}, "batch_max_steps = 3\nacquire_timeout_ms = 300");
    PoolerClient hog(p);
    std::vector<std::string> handles;
    std::map<std::string, int> answers;
    for (int i = 0; i < 8; ++i) {
        const Reply r = hog.post(path::kBegin, toJson(TransactionRequest{{p.poolerName(), {}, {}}}));
        if (r.status == 200)
            handles.push_back(parseTransactionResult(r.body).handle);
        else {
            ++answers[std::to_string(r.status) + " " + kindOf(r.body)];
            EXPECT_FALSE(r.header("Retry-After").empty());
        }
    }
    EXPECT_EQ(handles.size(), 4u); // transactions_per_address: half the pool of 8
    EXPECT_EQ(answers["429 throttled"], 4);
    expectServes(p); // someone else is still served

    BatchRequest b;
    b.pooler = p.poolerName();
    for (int i = 0; i < 4; ++i)
        b.steps.push_back({BatchStep::Kind::Query, "SELECT 1", {}});
    const Reply tooLong = hog.post(path::kBatch, toJson(b));
    EXPECT_EQ(tooLong.status, 413) << tooLong.body;
    for (const auto& h : handles)
        EXPECT_EQ(hog.post(path::kRollback, toJson(TransactionRequest{{p.poolerName(), h, {}}})).status, 200);
}

TEST(Drills, PoolHeldByTransactionsAnswersUnavailableAtOnce)
{
    PoolerProcess& p =
        attached(FixtureAuth::None, {},
                 "transactions_per_identity = 8\ntransactions_per_address = 8\nacquire_timeout_ms = 30000");
    PoolerClient hog(p);
    std::vector<std::string> handles;
    for (int i = 0; i < 8; ++i) {
        const Reply r = hog.post(path::kBegin, toJson(TransactionRequest{{p.poolerName(), {}, {}}}));
        ASSERT_EQ(r.status, 200) << r.body;
        handles.push_back(parseTransactionResult(r.body).handle);
    }
    PoolerClient other(p);
    const auto sent = Clock::now();
    const Reply r = other.post(path::kQuery, statementJson(p, "SELECT 1"));
    EXPECT_LT(Clock::now() - sent, 15s) << "esperou o tempo de aquisição inteiro";
    EXPECT_EQ(r.status, 503) << r.body;
    EXPECT_EQ(kindOf(r.body), "unavailable");
    EXPECT_FALSE(r.header("Retry-After").empty());
    for (const auto& h : handles)
        EXPECT_EQ(hog.post(path::kRollback, toJson(TransactionRequest{{p.poolerName(), h, {}}})).status, 200);
    expectServes(p);
}

// ---- files of the host --------------------------------------------------------------------------

// No statement has a file read for a client: LOAD DATA LOCAL would have the pooler (its client
// library) send any file it can read, and LOAD DATA without LOCAL the server read one.
TEST(Drills, LoadDataReadsNoFileOfTheHost)
{
    PoolerProcess& p = plain();
    PoolerClient c(p);
    c.execute("CREATE TABLE IF NOT EXISTS drill_infile (line TEXT)");
    const std::string into = " INTO TABLE drill_infile";
    const std::string accounts = "'/etc/passwd'",
                      ownPassword = "'" + (p.dir() / "db.password").string() + "'";
    BatchRequest batch;
    batch.pooler = p.poolerName();
    batch.steps = {{BatchStep::Kind::Execute, "LOAD DATA LOCAL INFILE " + accounts + into, {}}};
    struct Case
    {
        const char* name;
        std::string path;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"execute", path::kExecute, statementJson(p, "LOAD DATA LOCAL INFILE " + accounts + into)},
        {"query", path::kQuery, statementJson(p, "LOAD DATA LOCAL INFILE " + ownPassword + into)},
        {"minúsculas e comentários", path::kExecute,
         statementJson(p, "load/* x */data\nlocal  infile " + accounts + into)},
        {"comentário executável", path::kExecute,
         statementJson(p, "/*!LOAD DATA LOCAL INFILE " + accounts + into + " */")},
        {"LOAD XML", path::kExecute, statementJson(p, "LOAD XML LOCAL INFILE " + ownPassword + into)},
        {"lido pelo servidor", path::kExecute, statementJson(p, "LOAD DATA INFILE " + accounts + into)},
        {"lote", path::kBatch, toJson(batch)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Reply r = c.post(k.path, k.body);
        EXPECT_EQ(r.status, 403) << r.body;
        EXPECT_EQ(kindOf(r.body), "forbidden");
    }
    // Inside an interactive transaction too (the refusal ends it, as any failed statement does).
    const Reply begun = c.post(path::kBegin, toJson(TransactionRequest{{p.poolerName(), {}, {}}}));
    ASSERT_EQ(begun.status, 200) << begun.body;
    const Reply inside = c.post(path::kExecute, statementJson(p, "LOAD DATA LOCAL INFILE " + accounts + into,
                                                              parseTransactionResult(begun.body).handle));
    EXPECT_EQ(inside.status, 403) << inside.body;

    EXPECT_EQ(directValue(p, "SELECT COUNT(*) FROM drill_infile"), std::optional<std::string>("0"));
    // The managed server would not take a local file either.
    EXPECT_EQ(directValue(p, "SELECT @@local_infile"), std::optional<std::string>("0"));
    // A column named like the keyword is no load.
    EXPECT_EQ(c.query("SELECT d.infile FROM (SELECT 1 AS `infile`) d").rows.size(), 1u);
    expectServes(p);
}

// ---- what one client leaves in a pooled session ----------------------------------------------------

// Whatever a client changes in its connection's session stays with its own request (or its own
// transaction): the next client on that connection gets the session as the pooler sets it up.
TEST(Drills, SessionStateDoesNotReachTheNextClient)
{
    // One pooled connection: every request runs in the same session.
    PoolerOptions o;
    o.poolSize = 1;
    o.attachTo = &plain();
    PoolerProcess& p = sharedPooler(o);
    PoolerClient setup(p);
    setup.execute("CREATE TABLE IF NOT EXISTS drill_session (v VARCHAR(3)) ENGINE=InnoDB");
    setup.execute("CREATE TABLE IF NOT EXISTS drill_session_seen (n INT) ENGINE=InnoDB");
    setup.execute("DROP FUNCTION IF EXISTS drill_sets_variable");
    setup.execute("CREATE FUNCTION drill_sets_variable() RETURNS INT BEGIN SET @drill_v = 7; RETURN 1; END");
    const std::optional<std::string> serverMode = directValue(p, "SELECT @@GLOBAL.sql_mode");
    ASSERT_TRUE(serverMode && serverMode->find("STRICT_ALL_TABLES") != std::string::npos);

    auto ok = [](const Reply& r) { EXPECT_EQ(r.status, 200) << r.body; };
    auto begin = [&](PoolerClient& c) {
        const Reply r = c.post(path::kBegin, toJson(TransactionRequest{{p.poolerName(), {}, {}}}));
        EXPECT_EQ(r.status, 200) << r.body;
        return parseTransactionResult(r.body).handle;
    };
    auto inTransaction = [&](PoolerClient& c, const std::string& sql) {
        const std::string handle = begin(c);
        const Reply r = c.post(path::kExecute, statementJson(p, sql, handle));
        ok(r);
        const auto next = parseExecuteResult(r.body).handle;
        ok(c.post(path::kCommit, toJson(TransactionRequest{{p.poolerName(), next, {}}})));
    };
    auto inBatch = [&](PoolerClient& c, const std::string& sql) {
        BatchRequest b;
        b.pooler = p.poolerName();
        b.steps = {{BatchStep::Kind::Execute, sql, {}}, {BatchStep::Kind::Query, "SELECT 1", {}}};
        ok(c.post(path::kBatch, toJson(b)));
    };
    struct Case
    {
        const char* name;
        std::function<void(PoolerClient&)> leave;
    };
    const std::vector<Case> cases = {
        {"variável",
         [&](PoolerClient& c) { ok(c.post(path::kExecute, statementJson(p, "SET @drill_v = 42"))); }},
        {"variável numa leitura",
         [&](PoolerClient& c) { ok(c.post(path::kQuery, statementJson(p, "SELECT @drill_v := 5 AS v"))); }},
        {"variável numa função",
         [&](PoolerClient& c) {
             ok(c.post(path::kExecute,
                       statementJson(p, "INSERT INTO drill_session VALUES (drill_sets_variable())")));
         }},
        {"sql_mode vazio",
         [&](PoolerClient& c) { ok(c.post(path::kExecute, statementJson(p, "SET sql_mode = ''"))); }},
        {"autocommit desligado",
         [&](PoolerClient& c) { ok(c.post(path::kExecute, statementJson(p, "SET autocommit = 0"))); }},
        {"transação deixada aberta",
         [&](PoolerClient& c) { ok(c.post(path::kExecute, statementJson(p, "START TRANSACTION"))); }},
        {"LOCK TABLES",
         [&](PoolerClient& c) {
             ok(c.post(path::kExecute, statementJson(p, "LOCK TABLES drill_session WRITE")));
         }},
        {"trava de usuário",
         [&](PoolerClient& c) {
             ok(c.post(path::kQuery, statementJson(p, "SELECT GET_LOCK('drill_lock', 0)")));
         }},
        {"variável numa transação interativa",
         [&](PoolerClient& c) { inTransaction(c, "SET @drill_v = 1"); }},
        {"sql_mode numa transação interativa",
         [&](PoolerClient& c) { inTransaction(c, "SET sql_mode = ''"); }},
        {"autocommit desligado num lote", [&](PoolerClient& c) { inBatch(c, "SET autocommit = 0"); }},
    };
    int seen = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PoolerClient one(p), next(p);
        k.leave(one);

        // Variables and settings as the pooler sets them up.
        const Reply probe = next.post(
            path::kQuery,
            statementJson(
                p, "SELECT @drill_v AS v, @@autocommit AS ac, @@in_transaction AS t, @@sql_mode AS m"));
        ASSERT_EQ(probe.status, 200) << probe.body;
        const QueryResult state = parseQueryResult(probe.body);
        EXPECT_EQ(state.rows.at(0).at(0), std::nullopt);
        EXPECT_EQ(state.rows.at(0).at(1), std::optional<std::string>("1"));
        EXPECT_EQ(state.rows.at(0).at(2), std::optional<std::string>("0"));
        EXPECT_EQ(state.rows.at(0).at(3), serverMode);
        // A value too long for its column is refused, not cut.
        const Reply tooLong =
            next.post(path::kExecute, statementJson(p, "INSERT INTO drill_session VALUES ('abcdef')"));
        EXPECT_EQ(tooLong.status, 500) << tooLong.body;
        if (tooLong.status != 200) {
            EXPECT_EQ(parseErrorReply(tooLong.body).code, 1406) << tooLong.body;
        }
        // An acknowledged insert is committed: another session sees it.
        ++seen;
        StatementRequest insert;
        insert.pooler = p.poolerName();
        insert.sql = "INSERT INTO drill_session_seen VALUES (:n)";
        insert.params = {{"n", Value::of(std::to_string(seen))}};
        ok(next.post(path::kExecute, toJson(insert)));
        EXPECT_EQ(directValue(p, "SELECT COUNT(*) FROM drill_session_seen"),
                  std::optional<std::string>(std::to_string(seen)));
        // Other tables are readable (no LOCK TABLES left), and no user lock is held.
        ok(next.post(path::kQuery, statementJson(p, "SELECT COUNT(*) FROM drill_session_seen")));
        EXPECT_EQ(directValue(p, "SELECT IS_FREE_LOCK('drill_lock')"), std::optional<std::string>("1"));

        ok(setup.post(path::kExecute, statementJson(p, "DELETE FROM drill_session")));
    }
}

// ---- small ones ------------------------------------------------------------------------------------

TEST(Drills, HttpRefusalsAnswerTheProtocolsJson)
{
    PoolerProcess& p = plain();
    const std::string body = statementJson(p, "SELECT 1");
    struct Case
    {
        const char* name;
        std::string request;
        int status;
        const char* kind;
    };
    const Case cases[] = {
        {"método errado", "GET /v1/query HTTP/1.1\r\nHost: x\r\n\r\n", 405, "bad_request"},
        {"caminho desconhecido", postHead("/v1/nada", "", body.size()) + body, 404, "not_found"},
        {"URI longa demais", "GET /v1/poolers?x=" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
         414, "over_limit"},
        {"gzip inválido", postHead(path::kQuery, "Content-Encoding: gzip\r\n", 20) + std::string(20, 'z'),
         400, "bad_request"},
        {"bytes depois do JSON",
         postHead(path::kQuery, "", body.size() + 8) + body + std::string(1, '\0') + "lixo!!!", 400,
         "bad_request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RawReply r = exchange(p.port(), c.request);
        EXPECT_EQ(r.status, c.status) << r.head;
        EXPECT_EQ(kindOf(r.body), c.kind) << r.body;
    }
    // A request refused before routing is logged without another request's time.
    EXPECT_TRUE(p.waitForLog(" 414 -")) << p.logTail();
}

TEST(Drills, ConnectionsFollowTheClientsHttp)
{
    PoolerProcess& p = plain();
    const std::string body = statementJson(p, "SELECT 1");
    const std::string keep = postHead(path::kQuery, "", body.size()) + body;
    const std::string last = postHead(path::kQuery, "Connection: close\r\n", body.size()) + body;

    // Requests sent back to back on one connection are all answered, in order; "Connection:
    // close" ends it after its answer.
    const int fd = connectTo(p.port());
    ASSERT_TRUE(sendAll(fd, keep + keep + last));
    std::string all;
    char buf[4096];
    ssize_t n;
    while ((n = recv(fd, buf, sizeof buf, 0)) > 0)
        all.append(buf, static_cast<std::size_t>(n));
    close(fd);
    EXPECT_EQ(n, 0) << "the connection was not closed";
    std::size_t answers = 0;
    for (auto at = all.find("HTTP/1.1 200"); at != std::string::npos; at = all.find("HTTP/1.1 200", at + 1))
        ++answers;
    EXPECT_EQ(answers, 3u) << all;

    // A client that waits for "100 Continue" before its body gets it.
    const int c = connectTo(p.port());
    ASSERT_TRUE(sendAll(c, postHead(path::kQuery, "Expect: 100-continue\r\n", body.size())));
    n = recv(c, buf, sizeof buf, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)).rfind("HTTP/1.1 100", 0), 0u);
    ASSERT_TRUE(sendAll(c, body));
    const RawReply r = readReply(c);
    close(c);
    EXPECT_EQ(r.status, 200) << r.head;
}

TEST(Drills, SmallOnes)
{
    PoolerProcess& p = plain();
    // A SELECT through execute changed no rows.
    PoolerClient c(p);
    EXPECT_EQ(c.execute("SELECT 1").affectedRows, 0u);

    // The managed database does not inherit the pooler's environment.
    ASSERT_TRUE(kSecretSet);
    auto environ = [](pid_t pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_NE(environ(p.pid()).find(kSecretVariable), std::string::npos);
    const pid_t db = databasePid(p);
    ASSERT_GT(db, 0);
    EXPECT_EQ(environ(db).find(kSecretVariable), std::string::npos);

    // The challenge names the mode in force.
    PoolerProcess& bearer = attached(FixtureAuth::Bearer);
    PoolerClient anonymous(bearer);
    const Reply r = anonymous.post(path::kQuery, statementJson(bearer, "SELECT 1"));
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.header("WWW-Authenticate").rfind("Bearer ", 0), 0u) << r.header("WWW-Authenticate");
}

} // namespace
