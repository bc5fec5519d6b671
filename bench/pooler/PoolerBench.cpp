// The pooler against direct Connector/C on the same data: a one-row primary-key select and a
// 100,000-row x 10-column select. Prints the ratios (pooler/direct), the latency the pooler adds
// to a small request beside what HAProxy (TCP mode, in front of the same database) adds, and the
// pooler's peak memory before and after the big results.
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "../WarmHeap.h"
#include "HaproxyProcess.h"
#include "LoopbackRelay.h"
#include "config/PoolerClient.h"
#include "fixtures/PoolerProcess.h"
#include "protocol/Codec.h"

using namespace tervalis;

namespace {

constexpr std::size_t kBigRows = 100000;
std::unique_ptr<testing::PoolerProcess> gPooler;

// Through the database's own socket, or (relayPort > 0) over TCP through the relay in front of it.
MYSQL* connectDirect(int relayPort = 0)
{
    MYSQL* m = mysql_init(nullptr);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const char* host = relayPort ? "127.0.0.1" : nullptr;
    const char* socket = relayPort ? nullptr : gPooler->socketPath().c_str();
    if (!mysql_real_connect(m, host, gPooler->dbUser().c_str(), gPooler->dbPassword().c_str(),
                            gPooler->schema().c_str(), static_cast<unsigned>(relayPort), socket,
                            CLIENT_FOUND_ROWS))
        throw std::runtime_error(std::string("direct connection: ") + mysql_error(m));
    return m;
}

void run(MYSQL* m, const std::string& sql)
{
    if (mysql_query(m, sql.c_str()) != 0)
        throw std::runtime_error(mysql_error(m));
}

long peakRssKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void bindText(MYSQL_STMT* st, MYSQL_BIND& in, unsigned long& length, const std::string& param)
{
    length = param.size();
    in = MYSQL_BIND{};
    in.buffer_type = MYSQL_TYPE_STRING;
    in.buffer = const_cast<char*>(param.data());
    in.buffer_length = length;
    in.length = &length;
    mysql_stmt_bind_param(st, &in);
}

// Reads an executed statement's rows as text, kept like a client would; returns their count.
std::size_t readRows(MYSQL_STMT* st)
{
    const unsigned n = mysql_stmt_field_count(st);
    std::vector<MYSQL_BIND> out(n);
    std::vector<std::array<char, 128>> buf(n);
    std::vector<unsigned long> len(n);
    std::vector<my_bool> null(n);
    for (unsigned i = 0; i < n; ++i) {
        out[i].buffer_type = MYSQL_TYPE_STRING;
        out[i].buffer = buf[i].data();
        out[i].buffer_length = 128;
        out[i].length = &len[i];
        out[i].is_null = &null[i];
    }
    mysql_stmt_bind_result(st, out.data());
    std::vector<std::vector<std::optional<std::string>>> rows;
    while (mysql_stmt_fetch(st) == 0) {
        std::vector<std::optional<std::string>> row(n);
        for (unsigned i = 0; i < n; ++i)
            if (!null[i])
                row[i].emplace(buf[i].data(), std::min<unsigned long>(len[i], 128));
        rows.push_back(std::move(row));
    }
    mysql_stmt_free_result(st);
    return rows.size();
}

// Direct path: a typical client's work per request (prepare, bind, execute, fetch as text).
// `oneTrip` sends prepare and execute together (mariadb_stmt_execute_direct), so the cost of
// that saved round trip can be told apart from the pooler's own.
std::size_t directSelect(MYSQL* m, const std::string& sql, const std::string* param, bool oneTrip = false)
{
    MYSQL_STMT* st = mysql_stmt_init(m);
    if (oneTrip) {
        unsigned int count = param ? 1 : 0;
        mysql_stmt_attr_set(st, STMT_ATTR_PREBIND_PARAMS, &count);
    } else if (mysql_stmt_prepare(st, sql.data(), sql.size()) != 0) {
        throw std::runtime_error(mysql_stmt_error(st));
    }
    MYSQL_BIND in{};
    unsigned long inLen = 0;
    if (param)
        bindText(st, in, inLen, *param);
    const int rc = oneTrip ? mariadb_stmt_execute_direct(st, sql.data(), sql.size()) : mysql_stmt_execute(st);
    if (rc != 0)
        throw std::runtime_error(mysql_stmt_error(st));
    const std::size_t rows = readRows(st);
    mysql_stmt_close(st);
    return rows;
}

// A client that keeps its statement prepared: one execute per request, as the pooler does with
// a statement it has seen before on that connection.
class KeptStatement
{
public:
    KeptStatement(MYSQL* m, const std::string& sql) : FStmt(mysql_stmt_init(m))
    {
        if (mysql_stmt_prepare(FStmt, sql.data(), sql.size()) != 0)
            throw std::runtime_error(mysql_stmt_error(FStmt));
    }
    ~KeptStatement() { mysql_stmt_close(FStmt); }
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;
    std::size_t run(const std::string& param)
    {
        MYSQL_BIND in{};
        unsigned long inLen = 0;
        bindText(FStmt, in, inLen, param);
        if (mysql_stmt_execute(FStmt) != 0)
            throw std::runtime_error(mysql_stmt_error(FStmt));
        return readRows(FStmt);
    }

private:
    MYSQL_STMT* FStmt;
};

// The desktop client's own pooler client, as it is set up by default (no compression, UTF-8).
config::PoolerClient poolerClient()
{
    config::PoolerSettings s;
    s.host = gPooler->host();
    s.port = gPooler->port();
    s.poolerName = gPooler->poolerName();
    return config::PoolerClient(s);
}

protocol::StatementRequest request(const std::string& sql, const std::vector<protocol::Param>& params)
{
    protocol::StatementRequest r;
    r.sql = sql;
    r.params = params;
    return r;
}

const std::string kSmallSql = "SELECT id, c1, c2, c3, c4, c5, c6, c7, c8, c9 FROM bench_rows WHERE id = ?";
const std::string kSmallNamed =
    "SELECT id, c1, c2, c3, c4, c5, c6, c7, c8, c9 FROM bench_rows WHERE id = :id";
const std::string kBigSql = "SELECT id, c1, c2, c3, c4, c5, c6, c7, c8, c9 FROM bench_rows";
// The same select with a user variable in it: the pooler resets the connection's session after it
// (and so prepares the statement afresh the next time), as it would after every request if it
// reset every connection it gets back.
const std::string kSmallNamedReset = kSmallNamed + " AND @bench_reset IS NULL";

// The small request's paths, timed one after another in every round so that the machine's drift
// (a shared virtual machine's wake-ups vary a lot from minute to minute) hits them all alike.
enum SmallPath {
    kEcho,
    kDirectTwoTrips,
    kDirectOneTrip,
    kDirectKept,
    kRelay,
    kHaproxy,
    kHaproxyKept,
    kPoolerList,
    kPooler,
    kPoolerReset,
    kPaths
};
const char* const kPathNames[kPaths] = {
    "echo with another process",       "direct, prepare then execute", "direct, one trip",
    "direct, statement kept",          "direct through a byte relay",  "direct through HAProxy",
    "through HAProxy, statement kept", "pooler, no database (list)",   "pooler",
    "pooler, session reset after it"};
std::vector<double> gSmallUs[kPaths];
// The benchmark thread's own CPU time per request (the client's share of the path's latency).
std::vector<double> gSmallCpuUs[kPaths];
// Every round times the paths in a new order: a path that always came right after another one
// inherits its warm threads and caches (the pooler's select after the pooler's list was up to 0.2
// of the ratio faster than the same select after HAProxy's).
constexpr unsigned kOrderSeed = 20261214;
// Empty when haproxy is not installed (that path is skipped, and the bench says so).
std::string gHaproxy;

// The q-quantile (0.5: median, 0.99: p99) by nearest rank.
double quantileOf(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    const auto at = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(at), v.end());
    return v[at];
}

double medianOf(std::vector<double> v)
{
    return quantileOf(std::move(v), 0.5);
}

double threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Times one request into `into` (in microseconds) and, when `cpu` is given, the calling thread's
// CPU time for it; a wrong row count stops the benchmark.
template <class Fn>
void timed(std::vector<double>& into, std::size_t rows, const char* what, Fn&& fn,
           std::vector<double>* cpu = nullptr)
{
    const double c0 = cpu ? threadCpuUs() : 0;
    const auto t0 = std::chrono::steady_clock::now();
    if (fn() != rows)
        throw std::runtime_error(std::string("wrong row count: ") + what);
    into.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    if (cpu)
        cpu->push_back(threadCpuUs() - c0);
}

void BM_SmallRequests(benchmark::State& state)
{
    MYSQL* direct = connectDirect();
    bench::LoopbackRelay relay(gPooler->socketPath());
    MYSQL* relayed = connectDirect(relay.port());
    std::unique_ptr<bench::HaproxyProcess> haproxy;
    MYSQL* proxied = nullptr;
    if (!gHaproxy.empty()) {
        haproxy = std::make_unique<bench::HaproxyProcess>(gHaproxy, gPooler->socketPath());
        proxied = connectDirect(haproxy->port());
    }
    bench::LoopbackEcho echo;
    auto directKept = std::make_unique<KeptStatement>(direct, kSmallSql);
    std::unique_ptr<KeptStatement> proxiedKept;
    if (proxied)
        proxiedKept = std::make_unique<KeptStatement>(proxied, kSmallSql);
    config::PoolerClient c = poolerClient();
    const protocol::StatementRequest small = request(kSmallNamed, {{"id", protocol::Value::of("4242")}});
    const protocol::StatementRequest smallReset =
        request(kSmallNamedReset, {{"id", protocol::Value::of("4242")}});
    const std::string id = "4242";
    auto one = [](SmallPath path, auto&& fn) {
        timed(gSmallUs[path], 1, kPathNames[path], fn, &gSmallCpuUs[path]);
    };
    std::vector<SmallPath> order;
    for (int p = 0; p < kPaths; ++p)
        if ((p != kHaproxy && p != kHaproxyKept) || proxied)
            order.push_back(static_cast<SmallPath>(p));
    std::mt19937 shuffler(kOrderSeed);
    for (auto _ : state) {
        std::shuffle(order.begin(), order.end(), shuffler);
        for (const SmallPath path : order)
            switch (path) {
            case kEcho:
                one(path, [&] { return echo.roundTrip() ? std::size_t{1} : 0; });
                break;
            case kDirectTwoTrips:
                one(path, [&] { return directSelect(direct, kSmallSql, &id); });
                break;
            case kDirectOneTrip:
                one(path, [&] { return directSelect(direct, kSmallSql, &id, true); });
                break;
            case kDirectKept:
                one(path, [&] { return directKept->run(id); });
                break;
            case kRelay:
                one(path, [&] { return directSelect(relayed, kSmallSql, &id, true); });
                break;
            case kHaproxyKept:
                one(path, [&] { return proxiedKept->run(id); });
                break;
            case kHaproxy:
                one(path, [&] { return directSelect(proxied, kSmallSql, &id, true); });
                break;
            case kPoolerList:
                one(path, [&] { return c.Poolers().size(); });
                break;
            case kPooler:
                one(path, [&] { return c.Query(small).rows.size(); });
                break;
            case kPoolerReset:
                one(path, [&] { return c.Query(smallReset).rows.size(); });
                break;
            case kPaths:
                break;
            }
    }
    for (int p = 0; p < kPaths; ++p)
        if (!gSmallUs[p].empty())
            state.counters[kPathNames[p]] = medianOf(gSmallUs[p]);
    // A statement is closed before its connection.
    directKept.reset();
    proxiedKept.reset();
    if (proxied)
        mysql_close(proxied);
    mysql_close(relayed);
    mysql_close(direct);
}

// The big select, direct and through the pooler in turns (which goes first alternates).
std::vector<double> gBigDirectUs, gBigPoolerUs;

void BM_BigRequests(benchmark::State& state)
{
    MYSQL* m = connectDirect();
    config::PoolerClient c = poolerClient();
    const protocol::StatementRequest big = request(kBigSql, {});
    bool directFirst = true;
    for (auto _ : state) {
        auto direct = [&] {
            timed(gBigDirectUs, kBigRows, "direct", [&] { return directSelect(m, kBigSql, nullptr); });
        };
        auto pooled = [&] {
            timed(gBigPoolerUs, kBigRows, "pooler", [&] { return c.Query(big).rows.size(); });
        };
        if (directFirst) {
            direct();
            pooled();
        } else {
            pooled();
            direct();
        }
        directFirst = !directFirst;
    }
    state.counters["direct ms"] = medianOf(gBigDirectUs) / 1e3;
    state.counters["pooler ms"] = medianOf(gBigPoolerUs) / 1e3;
    mysql_close(m);
}

} // namespace

BENCHMARK(BM_SmallRequests)->Unit(benchmark::kMicrosecond)->Iterations(5000);
BENCHMARK(BM_BigRequests)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    const char* const heapNote = tervalis::bench::keepHeapWarm();
    std::printf("%s\n", heapNote);
    gHaproxy = bench::HaproxyProcess::executable();
    if (gHaproxy.empty())
        std::printf("haproxy: NOT INSTALLED; the HAProxy path is skipped (Debian package haproxy)\n");
    else
        std::printf("haproxy: %s, TCP mode on a loopback port in front of the database's socket\n",
                    gHaproxy.c_str());
    benchmark::Initialize(&argc, argv);
    testing::PoolerOptions options;
    options.maxRows = 1000000;
    gPooler = std::make_unique<testing::PoolerProcess>(options);
    {
        MYSQL* m = connectDirect();
        run(m, "DROP TABLE IF EXISTS bench_rows");
        run(m,
            "CREATE TABLE bench_rows (id INT PRIMARY KEY, c1 VARCHAR(40), c2 INT, c3 DECIMAL(12,2), c4 DATE, "
            "c5 DATETIME, c6 VARCHAR(20), c7 BIGINT, c8 DOUBLE, c9 VARCHAR(60))");
        run(m, "INSERT INTO bench_rows SELECT seq, CONCAT('cliente ', seq), seq * 7, seq / 100, "
               "DATE_ADD('2020-01-01', INTERVAL seq % 1000 DAY), DATE_ADD('2020-01-01 08:00:00', INTERVAL "
               "seq MINUTE), "
               "IF(seq % 3 = 0, NULL, 'situacao'), seq * 1000003, seq / 7, REPEAT('x', seq % 60) FROM "
               "seq_1_to_100000");
        mysql_close(m);
    }
    const long rssStart = peakRssKb(gPooler->pid());
    benchmark::RunSpecifiedBenchmarks();
    const long rssEnd = peakRssKb(gPooler->pid());

    const double bd = medianOf(gBigDirectUs) / 1e3, bp = medianOf(gBigPoolerUs) / 1e3;
    double med[kPaths], p99[kPaths];
    for (int p = 0; p < kPaths; ++p) {
        med[p] = medianOf(gSmallUs[p]);
        p99[p] = quantileOf(gSmallUs[p], 0.99);
    }
    std::printf("\n==== pooler vs direct Connector/C (medians) ====\n");
    std::printf("%s\n", heapNote);
    if (!gSmallUs[kPooler].empty()) {
        std::printf("one-row PK select, %zu rounds, each path once per round, in a shuffled order "
                    "(seed %u):\n",
                    gSmallUs[kPooler].size(), kOrderSeed);
        std::printf("  %-30s %9s %9s %16s\n", "", "median", "p99", "client CPU, med.");
        for (int p = 0; p < kPaths; ++p)
            if (!gSmallUs[p].empty())
                std::printf("  %-30s %6.1f us %6.1f us %13.1f us\n", kPathNames[p], med[p], p99[p],
                            medianOf(gSmallCpuUs[p]));
        // The goal is set against a client that prepares each statement as it runs it (in one trip):
        // the desktop client sends statement texts, as it would through HAProxy. The relay shows
        // the least a proxy process can add on this machine.
        const double added = med[kPooler] - med[kDirectOneTrip],
                     relayAdded = med[kRelay] - med[kDirectOneTrip];
        std::printf("pooler / direct:     ratio %.2f, added latency %.1f us (goal <= 30 us)\n",
                    med[kPooler] / med[kDirectOneTrip], added);
        if (!gSmallUs[kPoolerReset].empty())
            std::printf("session reset after a request (reset, the pool's settings again, the statement "
                        "prepared afresh): %.1f us more per request, median (%.2f x the pooler's)\n",
                        med[kPoolerReset] - med[kPooler], med[kPoolerReset] / med[kPooler]);
        // The client's CPU time counts its kernel work too: the HAProxy path (Connector/C over
        // TCP on the loopback, like the pooler's client) is the fair match, not the direct path
        // over the database's UNIX socket.
        if (!gSmallCpuUs[kHaproxy].empty()) {
            const double mine = medianOf(gSmallCpuUs[kPooler]), theirs = medianOf(gSmallCpuUs[kHaproxy]);
            std::printf("client CPU per request, median: %.1f us (pooler's HTTP client) vs %.1f us "
                        "(Connector/C through HAProxy): the client's own work is %.1f us of the "
                        "difference\n",
                        mine, theirs, mine - theirs);
        }
        std::printf("a byte relay process adds %.1f us here; pooler added / relay added = %.2f; "
                    "pooler added = %.2f round trips between processes\n",
                    relayAdded, relayAdded > 0 ? added / relayAdded : 0.0, added / med[kEcho]);
        // What a user would otherwise put in front of MariaDB, with the same one-trip client.
        if (gSmallUs[kHaproxy].empty()) {
            std::printf("pooler added / HAProxy added: SKIPPED (haproxy is not installed)\n");
        } else {
            // At p99 the path's p99 is set against the direct median: the direct path's own rare
            // stalls (this machine is shared) would otherwise be taken off, even below zero.
            const double proxyAdded = med[kHaproxy] - med[kDirectOneTrip],
                         proxyAdded99 = p99[kHaproxy] - med[kDirectOneTrip],
                         added99 = p99[kPooler] - med[kDirectOneTrip];
            std::printf("added over direct, one trip:  median %6.1f us (HAProxy) %6.1f us (pooler); "
                        "p99 %6.1f us (HAProxy) %6.1f us (pooler) [path p99 - direct median]\n",
                        proxyAdded, added, proxyAdded99, added99);
            // A proxy that added nothing measurable leaves no ratio (never a flattering zero).
            auto ratio = [](double a, double b) {
                char text[32] = "n/a";
                if (b > 0)
                    std::snprintf(text, sizeof text, "%.2f", a / b);
                return std::string(text);
            };
            std::printf("pooler added / HAProxy added: median %s (goal <= 1.00), p99 %s (goal <= 1.50)\n",
                        ratio(added, proxyAdded).c_str(), ratio(added99, proxyAdded99).c_str());
            // The pooler keeps a repeated statement prepared: against a client that keeps its own,
            // on the direct and the HAProxy path alike, what is left is the pooler's own cost.
            const double keptAdded = med[kPooler] - med[kDirectKept],
                         proxyKeptAdded = med[kHaproxyKept] - med[kDirectKept];
            std::printf("with the client keeping its statement prepared: added over direct %6.1f us "
                        "(HAProxy) %6.1f us (pooler), pooler added / HAProxy added: median %s\n",
                        proxyKeptAdded, keptAdded, ratio(keptAdded, proxyKeptAdded).c_str());
        }
    }
    if (bd > 0 && bp > 0)
        std::printf(
            "100k x 10 select, %zu rounds: direct %.1f ms, pooler %.1f ms, ratio %.2f (goal <= 1.20)\n",
            gBigPoolerUs.size(), bd, bp, bp / bd);
    std::printf(
        "pooler peak RSS:     %ld kB after start-up and data load, %ld kB after all runs (growth %ld kB)\n",
        rssStart, rssEnd, rssEnd - rssStart);
    gPooler.reset();
    return 0;
}
