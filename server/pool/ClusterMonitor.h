#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/PoolerConfig.h"
#include "pool/DbConnection.h"

namespace tervalis::server {

// What a node's health check saw.
struct NodeHealth
{
    bool healthy = false;
    std::string reason; // why not, in a few words (logged when the node leaves)
};

// A Galera node serves clients only when its server answers, wsrep_ready is ON, its local state is
// 4 (Synced) and it belongs to the primary component; a donor, a joiner or a node cut off from
// the majority does not. `status` holds SHOW GLOBAL STATUS names (lower case) and values.
NodeHealth judgeNode(const std::map<std::string, std::string>& status);

// Checks every node of a cluster on a short interval and keeps one preferred writer: the first
// healthy node in the configured order, so every pooler in front of the cluster writes to the same
// node while it is healthy (hot rows such as account balances then wait for their row locks
// instead of failing certification on commit). `onWriter` is called from the monitor's thread
// whenever the writer changes (nullopt: no node is healthy).
class ClusterMonitor final
{
public:
    using Probe = std::function<NodeHealth(std::size_t node)>;
    using WriterChanged = std::function<void(std::optional<std::size_t> writer, const std::string& why)>;

    ClusterMonitor(std::vector<DbNodeAddress> nodes, DbEndpoint account, std::chrono::milliseconds interval,
                   WriterChanged onWriter);
    // For tests: judge the nodes with `probe` instead of connecting to them.
    ClusterMonitor(std::size_t nodeCount, Probe probe, std::chrono::milliseconds interval,
                   WriterChanged onWriter);
    ~ClusterMonitor();

    // One round of checks now (also what the background thread runs).
    void checkNow();
    void start();
    void stop();
    // A pooled connection failed: look again without waiting out the interval.
    void suspect();

    std::optional<std::size_t> writer() const;
    bool healthy(std::size_t node) const;
    DbEndpoint endpointOf(std::size_t node) const;

private:
    NodeHealth probe(std::size_t node);
    void loop();

    std::vector<DbNodeAddress> FNodes;
    DbEndpoint FAccount;
    Probe FProbe;
    std::chrono::milliseconds FInterval;
    WriterChanged FOnWriter;
    std::vector<std::unique_ptr<DbConnection>> FProbeConn; // kept open between rounds

    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::vector<bool> FHealthy;
    std::optional<std::size_t> FWriter;
    bool FFirst = true;
    bool FSuspect = false;
    bool FStopping = false;
    std::mutex FRound; // one round at a time
    std::thread FThread;
};

} // namespace tervalis::server
