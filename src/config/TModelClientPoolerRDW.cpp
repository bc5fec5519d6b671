/*
 * Turns the connection settings, given as text, into PoolerSettings and asks the pooler for its
 * list of names. The four setters here map their text through the mapping functions when they are
 * called, so Settings copies values that are already mapped. Host and port stay as text until
 * Settings trims the host and maps the port.
 */
#include "config/TModelClientPoolerRDW.h"

namespace tervalis::config {

iModelClientPoolerRDW::Ptr TModelClientPoolerRDW::AuthOption(const QString& AValue)
{
    FAuthOption = mapping::PoolerListAuth(AValue);
    return shared_from_this();
}

iModelClientPoolerRDW::Ptr TModelClientPoolerRDW::Encoding(const QString& AValue)
{
    FEncoding = mapping::Encoding(AValue);
    return shared_from_this();
}

iModelClientPoolerRDW::Ptr TModelClientPoolerRDW::TokenType(const QString& AValue)
{
    FTokenType = mapping::PoolerListTokenType(AValue);
    return shared_from_this();
}

iModelClientPoolerRDW::Ptr TModelClientPoolerRDW::TokenRequestType(const QString& AValue)
{
    FTokenRequestType = mapping::PoolerListTokenPlace(AValue);
    return shared_from_this();
}

PoolerSettings TModelClientPoolerRDW::Settings() const
{
    PoolerSettings s;
    s.host = FHost.trimmed().toStdString();
    s.port = mapping::PoolerListPort(FPort);
    s.encoding = FEncoding;
    s.auth = FAuthOption;
    s.user = FUserName.toStdString();
    s.password = FPassword.toStdString();
    s.key = FKey.toStdString();
    s.token = FToken.toStdString();
    s.tokenPlace = FTokenRequestType;
    // A fixed read limit of 15000 ms: no setter of this class changes it.
    s.readTimeoutMs = 15000;
    return s;
}

const QStringList& TModelClientPoolerRDW::Poolers()
{
    // Cleared first, so if the client throws, the list is left empty instead of still holding the
    // previous answer.
    FStringList.clear();
    // A new client is built on every call from the current settings, so setters called in between
    // take effect on the next call.
    PoolerClient client(Settings());
    for (const std::string& name : client.Poolers())
        FStringList.append(QString::fromStdString(name));
    return FStringList;
}

} // namespace tervalis::config
