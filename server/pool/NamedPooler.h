#pragma once

#include <memory>
#include <string>

#include "config/PoolerConfig.h"
#include "pool/ConnectionPool.h"

namespace tervalis::server {

class ManagedDatabase;
class BackupService;
class ClusterMonitor;

// One named pooler: its settings, its connection pool and, for a managed local database, the
// child server it runs.
class NamedPooler final
{
public:
    explicit NamedPooler(PoolerSettings settings);
    ~NamedPooler(); // stops the managed server

    // Starts the managed server (migrations, demo data) when there is one; opens the pool.
    void start();
    void stop();
    const std::string& name() const { return FSettings.name; }
    const PoolerSettings& settings() const { return FSettings; }
    ConnectionPool& pool() { return *FPool; }
    // Backups of the managed database; null for an external one.
    BackupService* backups() { return FBackups.get(); }
    // The nodes' health and the writer of a cluster; null for a single database.
    ClusterMonitor* cluster() { return FCluster.get(); }

private:
    DbEndpoint endpoint() const;
    void prepareDatabase(Lease& conn);

    PoolerSettings FSettings;
    std::unique_ptr<ManagedDatabase> FManaged;
    std::unique_ptr<ConnectionPool> FPool;
    std::unique_ptr<BackupService> FBackups;
    std::unique_ptr<ClusterMonitor> FCluster;
};

} // namespace tervalis::server
