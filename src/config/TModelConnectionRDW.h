#pragma once

#include "config/PoolerClient.h"
#include "config/iModelConfiguracao.h"
#include "config/iModelConnection.h"

#include <vector>

namespace tervalis::config {

class TModelConnectionRDW final : public iModelConnection,
                                  public std::enable_shared_from_this<TModelConnectionRDW>
{
public:
    static constexpr auto kClassName = "TModelConnectionRDW";
    static constexpr auto kUnitName = "Tervalis.Model.Connection.RDW";

    // Reads appConfig.ini once.
    static Ptr New();

    std::shared_ptr<PoolerClient> Connection() override;
    std::shared_ptr<PoolerClient> GetConnection(int AIndexConn) override;
    int IdConnection() override;
    Ptr Disconnected(int AIndexConn) override;

    // The settings a connection gets, from the loaded configuration; throws on a bad port.
    PoolerSettings Settings() const;
    // AFailed (the connection at AIndexConn) did not answer: a connection to the next pooler that
    // does (see PoolerFallback), kept at the same index; throws when none answers.
    std::shared_ptr<PoolerClient> Reconnect(int AIndexConn, const PoolerClient& AFailed);

private:
    TModelConnectionRDW();
    std::shared_ptr<PoolerClient> makeConnection();

    std::shared_ptr<PoolerClient> FConnection;
    std::vector<std::shared_ptr<PoolerClient>> FConnList;
    std::shared_ptr<iModelConfiguracao> FConfiguracao;
    QString FFallback; // further pooler addresses
};

} // namespace tervalis::config
