/*
 * Builds the settings used to list a pooler's names. Each setter stores or maps its value and
 * returns this same object through shared_from_this, so calls chain as in
 * TModelConfiguracaoParams::ClientPoolerName. The constructor is private and New wraps every
 * instance in a shared_ptr, which shared_from_this requires. Poolers then sends a request with
 * everything set so far.
 */
#pragma once

#include "config/ConnectionMappings.h"
#include "config/PoolerClient.h"
#include "config/iModelClientPoolerRDW.h"

namespace tervalis::config {

class TModelClientPoolerRDW final : public iModelClientPoolerRDW,
                                    public std::enable_shared_from_this<TModelClientPoolerRDW>
{
public:
    static constexpr auto kClassName = "TModelClientPoolerRDW";
    static constexpr auto kUnitName = "Tervalis.Model.Client.Pooler.RDW";
    // The only way to create an instance, so every object is owned by a shared_ptr before a setter
    // can call shared_from_this.
    static Ptr New() { return Ptr(new TModelClientPoolerRDW()); }

    Ptr AuthOption(const QString& AValue) override;
    Ptr Encoding(const QString& AValue) override;
    Ptr GrantType(const QString& AValue) override
    {
        FGrantType = AValue;
        return shared_from_this();
    }
    Ptr GetTokenEvent(const QString& AValue) override
    {
        FGetTokenEvent = AValue;
        return shared_from_this();
    }
    Ptr Host(const QString& AValue) override
    {
        FHost = AValue;
        return shared_from_this();
    }
    Ptr Key(const QString& AValue) override
    {
        FKey = AValue;
        return shared_from_this();
    }
    Ptr Port(const QString& AValue) override
    {
        FPort = AValue;
        return shared_from_this();
    }
    Ptr Password(const QString& AValue) override
    {
        FPassword = AValue;
        return shared_from_this();
    }
    Ptr Token(const QString& AValue) override
    {
        FToken = AValue;
        return shared_from_this();
    }
    Ptr TokenType(const QString& AValue) override;
    Ptr TokenRequestType(const QString& AValue) override;
    Ptr UserName(const QString& AValue) override
    {
        FUserName = AValue;
        return shared_from_this();
    }
    // Contacts the pooler on every call. The returned reference points into FStringList, so it
    // changes on the next call and lives only as long as this object.
    const QStringList& Poolers() override;

    // What Poolers sends with; exposed for tests of the setting mappings.
    PoolerSettings Settings() const;

private:
    TModelClientPoolerRDW() = default;

    // Defaults used when the matching setter is never called.
    AuthMode FAuthOption = AuthMode::None;
    protocol::TextEncoding FEncoding = protocol::TextEncoding::Utf8;
    QString FGrantType; // kept, not sent
    QString FGetTokenEvent;
    QString FHost;
    QString FKey;
    QString FPort;
    QString FPassword;
    QString FToken;
    TokenKind FTokenType = TokenKind::TS;
    TokenPlace FTokenRequestType = TokenPlace::Header;
    QString FUserName;
    // Holds the names from the latest Poolers call; Poolers clears it and fills it again each
    // time.
    QStringList FStringList;
};

} // namespace tervalis::config
