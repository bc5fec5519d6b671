/*
 * Tracks which Galera node should take writes. Each round probes every node in order, through a
 * cached connection per node or the injected probe, and judgeNode turns the three wsrep values
 * into healthy or a reason. checkNow records the results under FMutex, picks the first healthy
 * node as writer, and calls onWriter outside the lock when the writer changed or on the first
 * round. start runs one round on the calling thread, then launches loop, which repeats rounds
 * every interval, or sooner after suspect, until stop.
 */
#include "pool/ClusterMonitor.h"

#include <mysql.h>

#include <iostream>

#include "pool/PoolerError.h"

namespace tervalis::server {

namespace {
std::string valueOf(const std::map<std::string, std::string>& status, const std::string& name)
{
    auto it = status.find(name);
    return it == status.end() ? std::string() : it->second;
}
} // namespace

NodeHealth judgeNode(const std::map<std::string, std::string>& status)
{
    // Missing variables read as empty; all three empty means the server has no wsrep. The check
    // order picks the reason: ready ON, Primary, state 2 gives "não sincronizado
    // (wsrep_local_state = 2)".
    const std::string ready = valueOf(status, "wsrep_ready");
    const std::string state = valueOf(status, "wsrep_local_state");
    const std::string component = valueOf(status, "wsrep_cluster_status");
    if (ready.empty() && state.empty() && component.empty())
        return {false, "não é um nó de cluster (sem wsrep)"};
    if (ready != "ON")
        return {false, "wsrep_ready = " + (ready.empty() ? std::string("?") : ready)};
    if (component != "Primary")
        return {false,
                "fora do componente primário (" + (component.empty() ? std::string("?") : component) + ")"};
    if (state != "4")
        return {false,
                "não sincronizado (wsrep_local_state = " + (state.empty() ? std::string("?") : state) + ")"};
    return {true, {}};
}

ClusterMonitor::ClusterMonitor(std::vector<DbNodeAddress> nodes, DbEndpoint account,
                               std::chrono::milliseconds interval, WriterChanged onWriter)
    : FNodes(std::move(nodes)), FAccount(std::move(account)), FInterval(interval),
      FOnWriter(std::move(onWriter)), FProbeConn(FNodes.size()), FHealthy(FNodes.size(), false)
{
}

ClusterMonitor::ClusterMonitor(std::size_t nodeCount, Probe probe, std::chrono::milliseconds interval,
                               WriterChanged onWriter)
    : FProbe(std::move(probe)), FInterval(interval), FOnWriter(std::move(onWriter)), FProbeConn(nodeCount),
      FHealthy(nodeCount, false)
{
}

ClusterMonitor::~ClusterMonitor()
{
    // Joins the thread before the members it uses are destroyed.
    stop();
}

DbEndpoint ClusterMonitor::endpointOf(std::size_t node) const
{
    // The account's other settings are kept; only the address comes from the node, and any socket
    // path is dropped.
    DbEndpoint e = FAccount;
    e.host = FNodes.at(node).host;
    e.port = FNodes.at(node).port;
    e.socket.clear();
    return e;
}

NodeHealth ClusterMonitor::probe(std::size_t node)
{
    if (FProbe)
        return FProbe(node);
    try {
        auto& conn = FProbeConn[node];
        // A connection is reopened only when absent or marked broken. The 2-second connect and
        // read limits bound how long a dead node holds up a round.
        if (!conn || conn->broken()) {
            DbEndpoint e = endpointOf(node);
            e.statementTimeout = std::chrono::milliseconds(0);
            e.connectTimeoutSeconds = 2;
            e.readTimeoutSeconds = 2;
            conn = std::make_unique<DbConnection>(e);
        }
        static const std::string sql = "SHOW GLOBAL STATUS WHERE Variable_name IN ('wsrep_ready', "
                                       "'wsrep_local_state', 'wsrep_cluster_status')";
        MYSQL* h = conn->handle();
        if (mysql_real_query(h, sql.data(), sql.size()) != 0)
            conn->fail();
        MYSQL_RES* res = mysql_store_result(h);
        if (!res)
            conn->fail();
        std::map<std::string, std::string> status;
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            std::string name = row[0] ? row[0] : "";
            // Names are lower-cased because judgeNode looks them up in lower case.
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            status[name] = row[1] ? row[1] : "";
        }
        mysql_free_result(res);
        return judgeNode(status);
    } catch (const std::exception& e) {
        // Dropping the cached connection makes the next round reconnect; the node counts as
        // unhealthy, with the error text as reason.
        FProbeConn[node].reset();
        return {false, std::string("não responde: ") + e.what()};
    }
}

void ClusterMonitor::checkNow()
{
    // FRound keeps a caller's checkNow and the loop thread from running rounds at once. Probing
    // happens without FMutex, so writer() and healthy() are not held up by slow nodes.
    std::lock_guard round(FRound);
    std::vector<NodeHealth> seen;
    for (std::size_t i = 0; i < FHealthy.size(); ++i)
        seen.push_back(probe(i));
    std::optional<std::size_t> writer;
    std::string why;
    bool changed = false;
    {
        std::lock_guard lock(FMutex);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // Only changes are logged, numbered from 1: index 1 going down prints "nó 2 retirado:
            // ...".
            if (seen[i].healthy != FHealthy[i]) {
                std::cerr << "cluster: nó " << (i + 1) << (seen[i].healthy ? " voltou" : " retirado")
                          << (seen[i].reason.empty() ? "" : ": " + seen[i].reason) << std::endl;
                why += (why.empty() ? "" : "; ") + std::string("nó ") + std::to_string(i + 1) +
                       (seen[i].healthy ? " voltou" : ": " + seen[i].reason);
            }
            FHealthy[i] = seen[i].healthy;
            if (seen[i].healthy && !writer)
                writer = i;
        }
        // FFirst forces a callback on the first round, even when no node is healthy and the writer
        // stays nullopt.
        if (writer != FWriter || FFirst) {
            changed = true;
            FWriter = writer;
            FFirst = false;
            if (!writer && why.empty())
                why = "nenhum nó saudável";
        }
    }
    // Called outside FMutex, so the callback may call writer() or healthy() without deadlocking.
    if (changed && FOnWriter)
        FOnWriter(writer, why);
}

void ClusterMonitor::start()
{
    // The first round runs on the caller's thread, so the writer is known when start returns. A
    // second start only runs a round.
    checkNow();
    std::lock_guard lock(FMutex);
    if (FThread.joinable())
        return;
    // Reset so that a start after stop runs the loop again.
    FStopping = false;
    FThread = std::thread([this] { loop(); });
}

void ClusterMonitor::stop()
{
    {
        std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FWake.notify_all();
    if (FThread.joinable())
        FThread.join();
}

void ClusterMonitor::suspect()
{
    {
        std::lock_guard lock(FMutex);
        FSuspect = true;
    }
    FWake.notify_all();
}

void ClusterMonitor::loop()
{
    std::unique_lock lock(FMutex);
    while (!FStopping) {
        // Wakes after the interval, or early on suspect or stop. FSuspect is cleared before the
        // round, so a suspect raised during it causes another round.
        FWake.wait_for(lock, FInterval, [this] { return FStopping || FSuspect; });
        if (FStopping)
            break;
        FSuspect = false;
        // Released because checkNow takes FMutex itself.
        lock.unlock();
        checkNow();
        lock.lock();
    }
}

std::optional<std::size_t> ClusterMonitor::writer() const
{
    std::lock_guard lock(FMutex);
    return FWriter;
}

bool ClusterMonitor::healthy(std::size_t node) const
{
    std::lock_guard lock(FMutex);
    // A node index out of range is reported unhealthy.
    return node < FHealthy.size() && FHealthy[node];
}

} // namespace tervalis::server
