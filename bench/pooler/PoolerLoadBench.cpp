// Many clients at once: 200 concurrent keep-alive clients mixing primary-key reads and small
// inserts, through the pooler and (the baseline, in the same run) straight to MariaDB through
// Connector/C, one connection per client. Prints throughput and p50/p99 latency of both and their
// ratios; then the time new clients wait for their first answer while 2,000 connections (1,800
// silent, 200 trickling a request head) from 20 client addresses are held open against the
// pooler, beside the same without them. Not a test: it only measures.
#include <arpa/inet.h>
#include <httplib.h>
#include <mysql.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/Loopback.h"
#include "fixtures/PoolerProcess.h"
#include "protocol/Codec.h"

using namespace tervalis;
using Clock = std::chrono::steady_clock;

namespace {

// Every request count below follows from these: 200 clients x 25 requests = 5,000 latencies per
// path.
constexpr int kClients = 200;
constexpr int kRequestsPerClient = 25;
constexpr int kWritePercent = 20;
// Read ids are drawn from 1 to kRows, which are the AUTO_INCREMENT ids the setup insert creates in
// the fresh table.
constexpr int kRows = 1000;
// 20 addresses x 100 connections = 2,000 held connections; the first kTrickling of them also get
// the slow request head.
constexpr int kIdleAddresses = 20;
constexpr int kIdlePerAddress = 100; // below the pooler's connections_per_address
constexpr int kTrickling = 200;
constexpr int kNewClients = 20;
constexpr int kNewClientTimeoutSeconds = 30;

// One path's merged result: only successful requests count toward throughput, while every request,
// failed or not, adds a latency.
struct Run
{
    double seconds = 0;
    std::size_t ok = 0;
    std::size_t failed = 0;
    std::vector<double> latencyUs;
    double throughput() const { return seconds > 0 ? static_cast<double>(ok) / seconds : 0; }
    // Index p x (n - 1), truncated: with 5,000 latencies p = 0.99 gives 4,949.01, so element 4,949
    // of the sorted order; a copy is partitioned since the method is const.
    double percentile(double p) const
    {
        if (latencyUs.empty())
            return 0;
        std::vector<double> v = latencyUs;
        const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
        return v[k];
    }
};

MYSQL* connectAs(const char* user, const char* password, const char* schema, const std::string& socket)
{
    MYSQL* m = mysql_init(nullptr);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The handle is closed before throwing, so a failed connect leaves nothing open.
    if (!mysql_real_connect(m, nullptr, user, password, schema, 0, socket.c_str(), CLIENT_FOUND_ROWS)) {
        const std::string e = mysql_error(m);
        mysql_close(m);
        throw std::runtime_error("conexão direta: " + e);
    }
    return m;
}

void run(MYSQL* m, const std::string& sql)
{
    if (mysql_query(m, sql.c_str()) != 0)
        throw std::runtime_error(mysql_error(m));
    // Any result set is read and freed so the connection accepts the next command.
    if (MYSQL_RES* r = mysql_store_result(m))
        mysql_free_result(r);
}

// The same mix for both paths: `work(client, isWrite, value)` returns true on success.
template <typename Open, typename Work> Run load(Open open, Work work)
{
    Run out;
    std::mutex mutex;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back([&, c] {
            // The client opens its connection before it counts itself ready, and spins until go,
            // so connection set-up stays outside the timed span.
            auto client = open();
            std::mt19937 rng(static_cast<unsigned>(c));
            std::vector<double> lat;
            std::size_t ok = 0, failed = 0;
            ++ready;
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kRequestsPerClient; ++i) {
                const bool write = static_cast<int>(rng() % 100) < kWritePercent;
                const int value = static_cast<int>(rng() % kRows) + 1;
                const auto t0 = Clock::now();
                const bool good = work(client, write, value);
                lat.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
                good ? ++ok : ++failed;
            }
            // Each thread merges its counts and latencies once, at its end, to keep the lock off
            // the timed loop.
            std::lock_guard lock(mutex);
            out.ok += ok;
            out.failed += failed;
            out.latencyUs.insert(out.latencyUs.end(), lat.begin(), lat.end());
        });
    // The clock starts only once all 200 clients are connected and waiting.
    while (ready < kClients)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = Clock::now();
    go = true;
    for (auto& t : threads)
        t.join();
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return out;
}

std::string statement(const std::string& pooler, const std::string& sql, int value)
{
    protocol::StatementRequest r;
    r.pooler = pooler;
    r.sql = sql;
    // One integer parameter named V, matching the :V placeholders of the pooler's SQL.
    r.params = {{"V", protocol::Value{protocol::Value::Kind::Integer, std::to_string(value)}}};
    return protocol::toJson(r);
}

// Seconds until a fresh client has its answer; negative when none came in time.
double newClientSeconds(const testing::PoolerProcess& p)
{
    // The timing includes the TCP connect, since the client connects on its first request; both
    // limits are 30 s.
    httplib::Client c(p.host(), p.port());
    c.set_read_timeout(kNewClientTimeoutSeconds, 0);
    c.set_connection_timeout(kNewClientTimeoutSeconds, 0);
    const auto t0 = Clock::now();
    auto r =
        c.Post(protocol::path::kQuery, statement(p.poolerName(), "SELECT :V AS v", 1), "application/json");
    if (!r || r->status != 200)
        return -1;
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Connections the pooler has not closed (nothing to read, no hang-up).
std::size_t stillOpen(const std::vector<int>& fds)
{
    std::vector<pollfd> p;
    for (int fd : fds)
        p.push_back({fd, POLLIN | POLLRDHUP, 0});
    // A zero timeout only samples the current state; a connection the pooler closed shows as
    // readable or hung up.
    poll(p.data(), p.size(), 0);
    return static_cast<std::size_t>(std::count_if(p.begin(), p.end(), [](const pollfd& x) {
        return (x.revents & (POLLIN | POLLRDHUP | POLLHUP)) == 0;
    }));
}

// Median and worst of `kNewClients` fresh clients, one after the other; negative when one got no answer.
std::pair<double, double> newClients(const testing::PoolerProcess& p)
{
    std::vector<double> s;
    for (int i = 0; i < kNewClients; ++i) {
        const double t = newClientSeconds(p);
        if (t < 0)
            return {-1, -1};
        s.push_back(t);
    }
    std::sort(s.begin(), s.end());
    // With 20 samples the median is element 10 of the sorted list, the upper of the two middle
    // values.
    return {s[s.size() / 2], s.back()};
}

void print(const char* name, const Run& r)
{
    std::printf("%-8s %8.0f req/s  p50 %8.0f us  p99 %8.0f us  (%zu ok, %zu failed, %.2f s)\n", name,
                r.throughput(), r.percentile(0.5), r.percentile(0.99), r.ok, r.failed, r.seconds);
}

} // namespace

int main(int argc, char** argv)
{
    // --threads N: the pooler's [server] threads (workers; the fixture's 16 otherwise).
    testing::PoolerOptions options;
    // The held connections stay open for the whole measurement (not dropped by the idle or head
    // time limits), so that it is their number that is measured.
    options.serverSettings = "keepalive_timeout_s = 600\nheader_timeout_ms = 600000";
    // Stops one short of the end so that a trailing --threads without a value is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--threads")
            options.threads = static_cast<unsigned>(std::stoul(argv[i + 1]));
    // Comes before the pooler starts and before this process opens its 200 client sockets and
    // 2,000 held ones.
    testing::raiseFileLimit();

    testing::PoolerProcess pooler(options);
    {
        // Room for one direct connection per client beside the pooler's own.
        const passwd* me = getpwuid(geteuid());
        // Connects as the current system user with no password over the database socket; "root"
        // when the user cannot be looked up.
        MYSQL* admin = connectAs(me ? me->pw_name : "root", nullptr, nullptr, pooler.socketPath());
        // 200 + 100 = 300, so every direct client can hold its own connection beside the pooler's.
        run(admin, "SET GLOBAL max_connections = " + std::to_string(kClients + 100));
        mysql_close(admin);
        MYSQL* m = connectAs(pooler.dbUser().c_str(), pooler.dbPassword().c_str(), pooler.schema().c_str(),
                             pooler.socketPath());
        run(m, "CREATE TABLE bench_load (id INT AUTO_INCREMENT PRIMARY KEY, v VARCHAR(40)) ENGINE=InnoDB");
        // One multi-row insert of the values '0' to '999'; in the freshly created table they get
        // the ids 1 to 1,000.
        std::string insert = "INSERT INTO bench_load (v) VALUES ";
        for (int i = 0; i < kRows; ++i)
            insert += (i ? ",('" : "('") + std::to_string(i) + "')";
        run(m, insert);
        mysql_close(m);
    }
    const std::string readSql = "SELECT id, v FROM bench_load WHERE id = :V";
    const std::string writeSql = "INSERT INTO bench_load (v) VALUES (:V)";

    const Run direct = load(
        [&] {
            return std::shared_ptr<MYSQL>(connectAs(pooler.dbUser().c_str(), pooler.dbPassword().c_str(),
                                                    pooler.schema().c_str(), pooler.socketPath()),
                                          mysql_close);
        },
        [&](std::shared_ptr<MYSQL>& m, bool write, int value) {
            // Positional placeholders for Connector/C, where the pooler path uses :V.
            const std::string sql =
                write ? "INSERT INTO bench_load (v) VALUES (?)" : "SELECT id, v FROM bench_load WHERE id = ?";
            // Prepared, executed and closed on every request, as the pooler path sends its
            // statement text each time.
            MYSQL_STMT* st = mysql_stmt_init(m.get());
            MYSQL_BIND in{};
            long long v = value;
            in.buffer_type = MYSQL_TYPE_LONGLONG;
            in.buffer = &v;
            // The value is bound as a LONGLONG for both statements; store_result reads the whole
            // result, so the rows have arrived before the timing stops.
            bool ok = mysql_stmt_prepare(st, sql.data(), sql.size()) == 0 &&
                      mysql_stmt_bind_param(st, &in) == 0 && mysql_stmt_execute(st) == 0 &&
                      mysql_stmt_store_result(st) == 0;
            mysql_stmt_close(st);
            return ok;
        });

    std::mutex failuresMutex;
    std::map<std::string, int> failures;
    // Keep-alive lets each client reuse one HTTP connection for all its requests.
    const Run viaPooler = load(
        [&] {
            auto c = std::make_shared<httplib::Client>(pooler.host(), pooler.port());
            c->set_keep_alive(true);
            c->set_read_timeout(120, 0);
            return c;
        },
        [&](std::shared_ptr<httplib::Client>& c, bool write, int value) {
            // Writes go to the execute path, reads to the query path.
            auto r = c->Post(write ? protocol::path::kExecute : protocol::path::kQuery,
                             statement(pooler.poolerName(), write ? writeSql : readSql, value),
                             "application/json");
            if (r && r->status == 200)
                return true;
            std::lock_guard lock(failuresMutex);
            // Failures are grouped by status and the first 120 bytes of the body, or by httplib's
            // error text when there was no response.
            ++failures[r ? std::to_string(r->status) + " " + r->body.substr(0, 120)
                         : httplib::to_string(r.error())];
            return false;
        });

    std::printf("%d keep-alive clients x %d requests (%d%% small writes), pooler workers %u\n", kClients,
                kRequestsPerClient, kWritePercent, options.threads);
    print("direct", direct);
    print("pooler", viaPooler);
    for (const auto& [what, n] : failures)
        std::printf("  pooler failure x%d: %s\n", n, what.c_str());
    // The 1e-9 floor keeps a zero direct result from dividing by zero.
    std::printf("ratio pooler/direct: throughput %.3f  p50 %.2f  p99 %.2f\n",
                viaPooler.throughput() / std::max(direct.throughput(), 1e-9),
                viaPooler.percentile(0.5) / std::max(direct.percentile(0.5), 1e-9),
                viaPooler.percentile(0.99) / std::max(direct.percentile(0.99), 1e-9));

    // Measured before any connection is held, as the baseline for the crowded figure.
    const auto alone = newClients(pooler);
    std::vector<int> idle;
    for (int a = 0; a < kIdleAddresses; ++a)
        for (int i = 0; i < kIdlePerAddress; ++i)
            if (const int fd = testing::connectFrom(pooler.port(), "127.0.1." + std::to_string(a + 1));
                fd >= 0)
                idle.push_back(fd);
    std::atomic<bool> stop{false};
    // Sends the head one byte at a time to the first 200 held sockets every 500 ms; it never ends
    // with the blank line, so the 54 bytes take about 27 s and no request completes.
    std::thread trickler([&] {
        const std::string head = "POST /v1/query HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n";
        // stop is checked every 50 ms, so the join below does not wait out the whole head.
        for (std::size_t byte = 0; byte < head.size() && !stop; ++byte) {
            for (std::size_t i = 0; i < idle.size() && i < static_cast<std::size_t>(kTrickling); ++i)
                send(idle[i], &head[byte], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            for (int t = 0; t < 10 && !stop; ++t)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // Gives the held connections half a second to reach the pooler and the first bytes to arrive
    // before measuring.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto crowded = newClients(pooler);
    // Sampled right after the crowded measurement, while the connections are still held.
    const std::size_t open = stillOpen(idle);
    stop = true;
    trickler.join();
    for (int fd : idle)
        close(fd);
    std::printf("new client, first answer (median / worst of %d): alone %.4f / %.4f s; with %zu connections "
                "held (%d trickling; %zu still open after) ",
                kNewClients, alone.first, alone.second, idle.size(), kTrickling, open);
    // A negative median means some fresh client got no 200 answer within the timeout.
    if (crowded.first < 0)
        std::printf("none within %d s\n", kNewClientTimeoutSeconds);
    else
        std::printf("%.4f / %.4f s\n", crowded.first, crowded.second);
    return 0;
}
