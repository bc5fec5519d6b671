/*
 * Holds the connection settings as plain texts behind a fluent interface: each setter stores its
 * text and returns this same object through the weak FSelf, so calls can be chained. End() leaves
 * the chain and returns the configuration that owns these params. FParent is held weakly, so the
 * params never keep their configuration alive. Instances come only from New, because the
 * constructor is private. ClientPoolerName differs from the other setters: it stores nothing
 * itself and instead hands pooler names and a selected position to the two callbacks it is given.
 */
#pragma once

#include "config/iModelConfiguracao.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace tervalis::config {

class iModelClientPoolerRDW;

class TModelConfiguracaoParams final : public iModelConfiguracaoParams
{
public:
    static constexpr auto kClassName = "TModelConfiguracaoParams";
    static constexpr auto kUnitName = "Tervalis.Model.Configuracao.Params";

    // The only way to get an instance, since the default constructor is private; AParent is the
    // configuration that End() later leads back to.
    static Ptr New(const std::shared_ptr<iModelConfiguracao>& AParent);

    QString AuthOptions() const override { return FAuthOptions; }
    QString Compression() const override { return FCompression; }
    QString Encoding() const override { return FEncoding; }
    QString GrantCodeEvent() const override { return FGrantCodeEvent; }
    QString GrantTokenEvent() const override { return FGrantTokenEvent; }
    QString Key() const override { return FKey; }
    QString Password() const override { return FPassword; }
    QString PoolerName() const override { return FPoolerName; }
    QString PoolerPort() const override { return FPoolerPort; }
    QString PoolerService() const override { return FPoolerService; }
    QString Token() const override { return FToken; }
    QString TokenEvent() const override { return FTokenEvent; }
    QString TokenType() const override { return FTokenType; }
    QString TokenRequestType() const override { return FTokenRequestType; }
    QString UserName() const override { return FUserName; }
    QString RequestTimeout() const override { return FRequestTimeout; }

    Ptr AuthOptions(const QString& AValue) override { return set(FAuthOptions, AValue); }
    Ptr Compression(const QString& AValue) override { return set(FCompression, AValue); }
    Ptr Encoding(const QString& AValue) override { return set(FEncoding, AValue); }
    Ptr ClientPoolerName(const std::function<void(const QString&)>& AAdd,
                         const std::function<void(int)>& ASelect) override;
    Ptr GrantCodeEvent(const QString& AValue) override { return set(FGrantCodeEvent, AValue); }
    Ptr GrantTokenEvent(const QString& AValue) override { return set(FGrantTokenEvent, AValue); }
    Ptr Key(const QString& AValue) override { return set(FKey, AValue); }
    Ptr Password(const QString& AValue) override { return set(FPassword, AValue); }
    Ptr PoolerName(const QString& AValue) override { return set(FPoolerName, AValue); }
    Ptr PoolerPort(const QString& AValue) override { return set(FPoolerPort, AValue); }
    Ptr PoolerService(const QString& AValue) override { return set(FPoolerService, AValue); }
    Ptr Token(const QString& AValue) override { return set(FToken, AValue); }
    Ptr TokenEvent(const QString& AValue) override { return set(FTokenEvent, AValue); }
    Ptr TokenType(const QString& AValue) override { return set(FTokenType, AValue); }
    Ptr TokenRequestType(const QString& AValue) override { return set(FTokenRequestType, AValue); }
    Ptr UserName(const QString& AValue) override { return set(FUserName, AValue); }
    Ptr RequestTimeout(const QString& AValue) override { return set(FRequestTimeout, AValue); }
    // Returns an empty pointer once the parent configuration has been destroyed, because FParent
    // is only a weak reference.
    std::shared_ptr<iModelConfiguracao> End() override { return FParent.lock(); }

private:
    TModelConfiguracaoParams() = default;
    // Shared by every text setter: it assigns the field, then returns FSelf.lock(). The result is
    // empty unless FSelf points at this object and some shared_ptr still owns it.
    Ptr set(QString& AField, const QString& AValue)
    {
        AField = AValue;
        return FSelf.lock();
    }

    std::weak_ptr<iModelConfiguracao> FParent; // the configuration that made us; not owned
    QString FAuthOptions;
    QString FCompression;
    QString FEncoding;
    QString FGrantCodeEvent;
    QString FGrantTokenEvent;
    QString FKey;
    QString FPassword;
    QString FPoolerName;
    QString FPoolerPort;
    QString FPoolerService;
    QString FToken;
    QString FTokenType;
    QString FTokenEvent;
    QString FTokenRequestType;
    QString FUserName;
    QString FRequestTimeout;
    std::shared_ptr<iModelClientPoolerRDW> FPoolerList;
    // Weak, so the object does not own itself; a shared_ptr to itself would form a cycle and the
    // object would never be freed.
    std::weak_ptr<iModelConfiguracaoParams> FSelf;
};

} // namespace tervalis::config
