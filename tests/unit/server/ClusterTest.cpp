// A cluster's nodes as the pooler sees them: when a node may serve, which one is the writer, and
// how the node list is read from pooler.ini.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "config/PoolerConfig.h"
#include "pool/ClusterMonitor.h"

namespace {

using namespace tervalis::server;
using Status = std::map<std::string, std::string>;

// One row of the health table: a status map as a node might report it, and whether judgeNode
// should let that node serve.
struct HealthCase
{
    const char* name;
    Status status;
    bool healthy;
};

class NodeHealthCases : public ::testing::TestWithParam<HealthCase>
{
};

TEST_P(NodeHealthCases, OnlyASyncedPrimaryReadyNodeServes)
{
    const HealthCase& c = GetParam();
    const NodeHealth h = judgeNode(c.status);
    EXPECT_EQ(h.healthy, c.healthy);
    // Together the two checks require a healthy verdict to have an empty reason and an unhealthy
    // one to carry a non-empty reason. The reason is streamed so a failure shows it.
    EXPECT_EQ(h.reason.empty(), c.healthy) << h.reason;
}

// The status of a synced node: ready, local state 4 and a Primary component. Each failing case
// below changes exactly one of these variables through with().
const Status kSynced{{"wsrep_ready", "ON"}, {"wsrep_local_state", "4"}, {"wsrep_cluster_status", "Primary"}};

// Takes the map by value, so the shared kSynced stays as it is. The copy comes back with one
// variable overwritten, or added if it was absent.
Status with(Status s, const std::string& name, const std::string& value)
{
    s[name] = value;
    return s;
}

// The last two rows show that a missing variable also counts as unhealthy, whether the whole map
// is empty or only wsrep_local_state is absent. The name lambda labels each instance with its case
// name.
INSTANTIATE_TEST_SUITE_P(
    States, NodeHealthCases,
    ::testing::Values(HealthCase{"synced", kSynced, true},
                      HealthCase{"not_ready", with(kSynced, "wsrep_ready", "OFF"), false},
                      HealthCase{"donor", with(kSynced, "wsrep_local_state", "2"), false},
                      HealthCase{"joiner", with(kSynced, "wsrep_local_state", "1"), false},
                      HealthCase{"non_primary", with(kSynced, "wsrep_cluster_status", "non-Primary"), false},
                      HealthCase{"no_wsrep", Status{}, false},
                      HealthCase{"missing_state",
                                 Status{{"wsrep_ready", "ON"}, {"wsrep_cluster_status", "Primary"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Three nodes whose health the test sets; the monitor reports writer changes.
struct FakeCluster
{
    // Guards up and writers, because the probe and the change callback may run on the monitor's
    // thread while the test changes health.
    std::mutex mutex;
    std::vector<bool> up{true, true, true};
    std::vector<std::optional<std::size_t>> writers; // every change reported
    // Declared after the mutex, up and writers, so those members are built before the monitor and
    // its lambdas can use them. The first lambda answers each probe from up[n], 50 ms is the
    // interval between rounds once started, and the second lambda records each new writer.
    ClusterMonitor monitor{3,
                           [this](std::size_t n) {
                               std::lock_guard lock(mutex);
                               return up[n] ? NodeHealth{true, {}} : NodeHealth{false, "parado"};
                           },
                           std::chrono::milliseconds(50),
                           [this](std::optional<std::size_t> w, const std::string&) {
                               std::lock_guard lock(mutex);
                               writers.push_back(w);
                           }};
    void set(std::size_t n, bool ok)
    {
        std::lock_guard lock(mutex);
        up[n] = ok;
    }
};

// checkNow runs one round on the test's own thread, so each expectation sees the effect of the
// single change made just before it.
TEST(ClusterMonitor, PrefersTheFirstHealthyNodeAndFollowsItsFailures)
{
    FakeCluster c;
    c.monitor.checkNow();
    EXPECT_EQ(c.monitor.writer(), std::optional<std::size_t>(0));
    c.set(0, false); // the writer dies: the next node takes over
    c.monitor.checkNow();
    EXPECT_EQ(c.monitor.writer(), std::optional<std::size_t>(1));
    EXPECT_FALSE(c.monitor.healthy(0));
    c.set(2, false); // a standby leaving changes nothing for the writer
    c.monitor.checkNow();
    EXPECT_EQ(c.monitor.writer(), std::optional<std::size_t>(1));
    c.set(1, false); // no node left
    c.monitor.checkNow();
    EXPECT_EQ(c.monitor.writer(), std::nullopt);
    c.set(0, true); // synced again: back to the first node
    c.monitor.checkNow();
    EXPECT_EQ(c.monitor.writer(), std::optional<std::size_t>(0));
    // One report per change, none for the rounds that changed nothing.
    const std::vector<std::optional<std::size_t>> expected{0, 1, std::nullopt, 0};
    // Recorded in order: 0 at the first round, 1 after node 0 failed, none when node 1 also
    // failed, and 0 again after its recovery. The rounds after node 2's loss add nothing, because
    // the writer stayed 1.
    EXPECT_EQ(c.writers, expected);
}

// Relies on the monitor's own thread instead of checkNow. The loop polls up to 200 times at 10 ms,
// about 2 s, far beyond the 50 ms interval, so a slow machine still passes.
TEST(ClusterMonitor, ItsThreadNoticesALostWriterWithinAFewIntervals)
{
    FakeCluster c;
    c.monitor.start();
    c.set(0, false);
    for (int i = 0; i < 200 && c.monitor.writer() != std::optional<std::size_t>(1); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(c.monitor.writer(), std::optional<std::size_t>(1));
    c.monitor.stop();
}

// One nodes line and the list it should parse to.
struct NodesCase
{
    const char* name;
    const char* line;
    std::vector<DbNodeAddress> nodes; // empty: refused
};

class NodesSetting : public ::testing::TestWithParam<NodesCase>
{
};

TEST_P(NodesSetting, ReadsTheNodeListOrRefusesIt)
{
    const NodesCase& c = GetParam();
    // Every case shares the auth section and a pooler section that names its password variable.
    // Only the appended line differs between cases.
    const std::string ini =
        std::string("[auth]\nmode = none\n[pooler:t]\npassword_env = NAO_EXISTE_X\n") + c.line + "\n";
    // The password is there, so a refusal is about the node list.
    ::setenv("NAO_EXISTE_X", "x", 1);
    if (c.nodes.empty()) {
        EXPECT_THROW(PoolerConfig::parse(ini, "/tmp"), ConfigError);
        return;
    }
    const PoolerConfig cfg = PoolerConfig::parse(ini, "/tmp");
    ASSERT_EQ(cfg.poolers.size(), 1u);
    // A pooler given a nodes list reports cluster() as true.
    EXPECT_TRUE(cfg.poolers[0].cluster());
    EXPECT_EQ(cfg.poolers[0].nodes, c.nodes);
}

// "three" shows that blanks around commas are trimmed and that a node without a port gets 3306.
// The refused lines have a port above 65535, an empty host, the same node twice, or nodes together
// with host.
INSTANTIATE_TEST_SUITE_P(Lines, NodesSetting,
                         ::testing::Values(NodesCase{"three",
                                                     "nodes = 10.0.0.1:3306, 10.0.0.2:3307 ,db3",
                                                     {{"10.0.0.1", 3306}, {"10.0.0.2", 3307}, {"db3", 3306}}},
                                           NodesCase{"bad_port", "nodes = 10.0.0.1:99999", {}},
                                           NodesCase{"no_host", "nodes = :3306", {}},
                                           NodesCase{"twice", "nodes = a:1, a:1", {}},
                                           NodesCase{"with_host_too", "nodes = a:1\nhost = b", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pooler with host and port and no nodes line is not a cluster, and batchRetries takes its
// default of 3.
TEST(NodesSetting, TheSingleServerSettingStaysAsItWas)
{
    ::setenv("NAO_EXISTE_X", "x", 1);
    const PoolerConfig cfg = PoolerConfig::parse(
        "[auth]\nmode = none\n[pooler:t]\nhost = db\nport = 3310\npassword_env = NAO_EXISTE_X\n", "/tmp");
    EXPECT_FALSE(cfg.poolers[0].cluster());
    EXPECT_EQ(cfg.poolers[0].host, "db");
    EXPECT_EQ(cfg.poolers[0].port, 3310u);
    EXPECT_EQ(cfg.poolers[0].batchRetries, 3u);
}

} // namespace
