#include "pool/NamedPooler.h"

#include <sodium.h>

#include <iostream>

#include "managed/BackupService.h"
#include "managed/ManagedDatabase.h"
#include "pool/ClusterMonitor.h"
#include "pool/PoolerError.h"

namespace tervalis::server {

namespace {
std::string randomSecret()
{
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (unsigned char b : bytes) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}
} // namespace

NamedPooler::NamedPooler(PoolerSettings settings) : FSettings(std::move(settings)) {}

NamedPooler::~NamedPooler()
{
    stop();
}

DbEndpoint NamedPooler::endpoint() const
{
    DbEndpoint e;
    e.host = FSettings.host;
    e.port = FSettings.port;
    e.socket = FManaged ? FManaged->socketPath() : FSettings.socket;
    e.schema = FSettings.schema;
    e.user = FSettings.user;
    e.password = FSettings.password;
    e.statementTimeout = FSettings.statementTimeout;
    if (FSettings.cluster() && FSettings.statementTimeout.count() > 0) {
        // A node cut off by the network never closes its sockets: a read that outlives the longest
        // statement gives up instead of holding the request (and a pooled connection) for ever.
        e.readTimeoutSeconds = static_cast<unsigned>(FSettings.statementTimeout.count() / 1000) + 5;
    }
    return e;
}

// Pending migrations, then the demo data when asked for; both are no-ops once done.
void NamedPooler::prepareDatabase(Lease& conn)
{
    // The scripts run on the raw handle and leave variables behind (@sql of the migrations'
    // procedures): the connection is reset before a client gets it.
    conn.needsReset();
    if (!FSettings.schemaDir.empty()) {
        const int applied = applyMigrations(conn->handle(), FSettings.schemaDir);
        if (applied > 0)
            std::cerr << "pooler " << FSettings.name << ": " << applied << " migrações aplicadas\n";
    }
    if (!FSettings.demoDir.empty() &&
        loadDemoData(conn->handle(), FSettings.demoDir, FSettings.adminPassword))
        std::cerr << "pooler " << FSettings.name << ": dados de demonstração carregados\n";
}

void NamedPooler::start()
{
    if (FSettings.managed()) {
        // The managed server's application account is ours alone: without a configured
        // password it gets a fresh random one on every start.
        if (FSettings.password.empty())
            FSettings.password = randomSecret();
        ManagedDatabaseOptions o;
        o.dataDir = FSettings.dataDir;
        o.configFile = FSettings.mariadbConfig;
        o.schema = FSettings.schema;
        o.appUser = FSettings.user;
        o.appPassword = FSettings.password;
        o.bufferPoolMb = FSettings.bufferPoolMb;
        const std::string name = FSettings.name;
        o.onRestart = [this, name](const std::string& what) {
            std::cerr << "pooler " << name << ": banco local reiniciado: " << what << std::endl;
            if (FPool)
                FPool->setEndpoint(endpoint());
        };
        // Before the server starts: a backup folder of another database refuses the start.
        BackupPolicy policy;
        policy.dir = FSettings.backupDir;
        policy.dataDir = FSettings.dataDir;
        policy.retention = {FSettings.backupKeep, FSettings.backupKeepDays, FSettings.backupManualKeep,
                            FSettings.backupManualPerHour};
        policy.dailyMinute = FSettings.backupMinute;
        // The backup tools reach the child through its socket as this process's own user (socket
        // authentication): no password is handed to them at all.
        FBackups = std::make_unique<BackupService>(
            FSettings.name, policy,
            [this] {
                BackupSource s;
                s.account.socket = FManaged->socketPath();
                s.schema = FSettings.schema;
                return s;
            },
            [](const std::string& line) { std::cerr << line << std::endl; });
        FManaged = std::make_unique<ManagedDatabase>(std::move(o));
        FManaged->start();
    }
    FPool = std::make_unique<ConnectionPool>(endpoint(), FSettings.poolSize, FSettings.acquireTimeout);
    if (FSettings.cluster()) {
        FPool->setUnavailable("nenhum nó do cluster verificado ainda");
        const std::string name = FSettings.name;
        FCluster = std::make_unique<ClusterMonitor>(
            FSettings.nodes, endpoint(), FSettings.healthInterval,
            [this, name](std::optional<std::size_t> writer, const std::string& why) {
                if (writer) {
                    const DbNodeAddress& n = FSettings.nodes[*writer];
                    std::cerr << "pooler " << name << ": novas conexões vão ao nó " << (*writer + 1) << " ("
                              << n.host << ':' << n.port << ')' << (why.empty() ? "" : " - " + why)
                              << std::endl;
                    FPool->setEndpoint(FCluster->endpointOf(*writer));
                } else {
                    std::cerr << "pooler " << name << ": nenhum nó do cluster disponível - " << why
                              << std::endl;
                    FPool->setUnavailable("nenhum nó do cluster está disponível (" + why + ")");
                }
            });
        ClusterMonitor* monitor = FCluster.get();
        FPool->onBroken([monitor] { monitor->suspect(); });
        FCluster->start();
        // A fresh cluster gets its tables (and the demo data) through the first pooler started in
        // front of it; both steps are no-ops once done, and replicate to every node.
        if (!FSettings.schemaDir.empty() || !FSettings.demoDir.empty()) {
            Lease conn = FPool->acquire();
            prepareDatabase(conn);
        }
    } else if (FManaged) {
        Lease conn = FPool->acquire();
        if (!FSettings.schemaDir.empty()) {
            // An upgrade that goes wrong must be undoable: existing data is backed up before any
            // pending migration runs, and no migration runs without that backup.
            const MigrationStatus before = migrationStatus(conn->handle(), FSettings.schemaDir);
            if (!before.applied.empty() && !before.pending.empty()) {
                try {
                    FBackups->runNow("pre-migration");
                } catch (const std::exception& e) {
                    throw std::runtime_error(std::string("migrações pendentes não aplicadas: ") + e.what());
                }
            }
        }
        prepareDatabase(conn);
        FBackups->startSchedule();
    } else {
        try {
            FPool->acquire();
        } catch (const std::exception& e) {
            // An external server may come up later; the pooler still serves the others.
            std::cerr << "pooler " << FSettings.name << ": banco ainda não responde: " << e.what() << '\n';
        }
    }
}

void NamedPooler::stop()
{
    if (FCluster)
        FCluster->stop();
    if (FBackups)
        FBackups->stop();
    FBackups.reset();
    FPool.reset();
    FCluster.reset();
    if (FManaged) {
        FManaged->stop();
        FManaged.reset();
    }
}

} // namespace tervalis::server
