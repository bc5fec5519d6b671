/*
 * Builds pooler clients from the appConfig settings. The constructor loads the configuration and
 * the fallback addresses once. Each new client re-derives its settings with Settings(), then
 * PoolerFallback tries each candidate address in turn until one passes the activation check.
 * Clients live in FConnList by index: IdConnection appends, Reconnect replaces in place, and
 * Disconnected empties a slot without shrinking the list. Connection() keeps one separate client
 * in FConnection.
 */
#include "config/TModelConnectionRDW.h"

#include "config/PoolerFallback.h"
#include "config/TModelConfiguracao.h"
#include "core/EAbortTervalis.h"
#include "core/ExceptionTervalis.h"

#include <algorithm>

namespace tervalis::config {

namespace {
const QString kConnectPrefix = QStringLiteral("Erro ao se conectar no servidor. Retorno do servidor: ");

[[noreturn]] void raiseConnect(const QString& AText)
{
    // Every connection failure carries the same prefix and this class's class and unit names.
    throw core::ExceptionTervalis(kConnectPrefix + AText,
                                  QString::fromLatin1(TModelConnectionRDW::kClassName),
                                  QString::fromLatin1(TModelConnectionRDW::kUnitName));
}
} // namespace

TModelConnectionRDW::TModelConnectionRDW() : FConfiguracao(TModelConfiguracao::New())
{
    FConfiguracao->Carregar();
    FFallback = PoolerFallback::Read();
}

iModelConnection::Ptr TModelConnectionRDW::New()
{
    return std::shared_ptr<TModelConnectionRDW>(new TModelConnectionRDW());
}

PoolerSettings TModelConnectionRDW::Settings() const
{
    const auto p = FConfiguracao->Params();
    PoolerSettings s;
    bool ok = false;
    // For example, " 8082 " gives 8082, while "abc", "0" or "70000" raise before any traffic.
    s.port = p->PoolerPort().trimmed().toInt(&ok);
    if (!ok || s.port <= 0 || s.port > 65535)
        raiseConnect(QStringLiteral("porta do servidor inválida: \"%1\"").arg(p->PoolerPort()));
    s.host = p->PoolerService().trimmed().toStdString();
    if (s.host.empty())
        raiseConnect(QStringLiteral("endereço do servidor não informado"));
    s.poolerName = p->PoolerName().toStdString();
    // For example, "30" gives 30000 ms. An empty, non-numeric or non-positive value leaves
    // PoolerSettings' own readTimeoutMs.
    const int seconds = p->RequestTimeout().trimmed().toInt(&ok);
    if (ok && seconds > 0)
        s.readTimeoutMs = seconds * 1000;
    s.compression = mapping::Switch(p->Compression());
    s.encoding = mapping::Encoding(p->Encoding());
    s.auth = mapping::ConnectionAuth(p->AuthOptions());
    switch (s.auth) {
    case AuthMode::Basic:
        s.user = p->UserName().toStdString();
        s.password = p->Password().toStdString();
        break;
    case AuthMode::Bearer:
        s.key = p->Key().toStdString();
        break;
    case AuthMode::Token:
        // Our pooler checks a static token in this mode, so the connection carries it too.
        s.key = p->Key().toStdString();
        s.token = p->Token().toStdString();
        s.tokenPlace = mapping::PoolerListTokenPlace(p->TokenRequestType());
        break;
    case AuthMode::None:
        break;
    }
    return s;
}

std::shared_ptr<PoolerClient> TModelConnectionRDW::makeConnection()
{
    const PoolerSettings settings = Settings(); // a bad port fails here, before any traffic
    try {
        // Activation: the pooler must answer, accept our credentials and offer our pooler. One
        // that does not answer is passed over for the next configured one.
        return PoolerFallback::Connect(PoolerFallback::Candidates(settings, FFallback), [&](PoolerClient& c) {
            const std::vector<std::string> names = c.Poolers();
            if (!settings.poolerName.empty() && !names.empty() &&
                std::find(names.begin(), names.end(), settings.poolerName) == names.end())
                raiseConnect(QStringLiteral("o servidor não oferece o pooler \"%1\"")
                                 .arg(QString::fromStdString(settings.poolerName)));
        });
    } catch (const core::ExceptionTervalis&) {
        throw;
    } catch (const core::EAbortTervalis&) {
        throw;
    } catch (const std::exception& e) {
        // raiseConnect never returns, so control cannot fall off the end of this function.
        raiseConnect(QString::fromUtf8(e.what()));
    }
}

std::shared_ptr<PoolerClient> TModelConnectionRDW::Connection()
{
    FConnection = makeConnection();
    return FConnection;
}

std::shared_ptr<PoolerClient> TModelConnectionRDW::GetConnection(int AIndexConn)
{
    // A negative or out-of-range index, or a slot emptied by Disconnected, yields nullptr rather
    // than throwing.
    if (AIndexConn < 0 || static_cast<std::size_t>(AIndexConn) >= FConnList.size())
        return nullptr;
    return FConnList[static_cast<std::size_t>(AIndexConn)];
}

int TModelConnectionRDW::IdConnection()
{
    FConnList.push_back(makeConnection());
    // The new client's index. Indexes are never reused, because slots are emptied but never
    // removed.
    return static_cast<int>(FConnList.size() - 1);
}

std::shared_ptr<PoolerClient> TModelConnectionRDW::Reconnect(int AIndexConn, const PoolerClient& AFailed)
{
    // Reports AFailed to PoolerFallback over the same candidate list that makeConnection is about
    // to use.
    PoolerFallback::PassOver(PoolerFallback::Candidates(Settings(), FFallback), AFailed);
    auto client = makeConnection();
    // For an index outside the list, the new client is still returned but not stored.
    if (AIndexConn >= 0 && static_cast<std::size_t>(AIndexConn) < FConnList.size())
        FConnList[static_cast<std::size_t>(AIndexConn)] = client;
    return client;
}

iModelConnection::Ptr TModelConnectionRDW::Disconnected(int AIndexConn)
{
    // The slot stays so that the other indexes keep their meaning.
    if (AIndexConn >= 0 && static_cast<std::size_t>(AIndexConn) < FConnList.size())
        FConnList[static_cast<std::size_t>(AIndexConn)].reset();
    return shared_from_this();
}

} // namespace tervalis::config
