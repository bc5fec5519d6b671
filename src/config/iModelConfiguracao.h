#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace tervalis::config {

class iModelConfiguracaoParams;

// The settings file appConfig.ini beside the executable (section "RDW").
class iModelConfiguracao
{
public:
    virtual ~iModelConfiguracao() = default;
    virtual bool VerificaConfig() = 0;
    virtual bool VerificaPooler() = 0;
    virtual std::shared_ptr<iModelConfiguracaoParams> Params() = 0;
    virtual std::shared_ptr<iModelConfiguracao> Carregar() = 0;
    virtual std::shared_ptr<iModelConfiguracao> Salvar() = 0;
};

// The settings in memory; "Password" is held in clear.
class iModelConfiguracaoParams
{
public:
    using Ptr = std::shared_ptr<iModelConfiguracaoParams>;
    virtual ~iModelConfiguracaoParams() = default;

    virtual QString AuthOptions() const = 0;
    virtual QString Compression() const = 0;
    virtual QString Encoding() const = 0;
    virtual QString GrantCodeEvent() const = 0;
    virtual QString GrantTokenEvent() const = 0;
    virtual QString Key() const = 0;
    virtual QString Password() const = 0;
    virtual QString PoolerName() const = 0;
    virtual QString PoolerPort() const = 0;
    virtual QString PoolerService() const = 0;
    virtual QString Token() const = 0;
    virtual QString TokenEvent() const = 0;
    virtual QString TokenType() const = 0;
    virtual QString TokenRequestType() const = 0;
    virtual QString UserName() const = 0;
    // Seconds one request to the server may take as a whole; empty: the built-in limit.
    virtual QString RequestTimeout() const = 0;

    virtual Ptr AuthOptions(const QString& AValue) = 0;
    virtual Ptr Compression(const QString& AValue) = 0;
    virtual Ptr Encoding(const QString& AValue) = 0;
    // Asks the server for its pooler names and hands each to AAdd, then the position of the stored
    // one (the first when none is stored) to ASelect. A screen passes its list's own functions.
    virtual Ptr ClientPoolerName(const std::function<void(const QString&)>& AAdd,
                                 const std::function<void(int)>& ASelect) = 0;
    virtual Ptr GrantCodeEvent(const QString& AValue) = 0;
    virtual Ptr GrantTokenEvent(const QString& AValue) = 0;
    virtual Ptr Key(const QString& AValue) = 0;
    virtual Ptr Password(const QString& AValue) = 0;
    virtual Ptr PoolerName(const QString& AValue) = 0;
    virtual Ptr PoolerPort(const QString& AValue) = 0;
    virtual Ptr PoolerService(const QString& AValue) = 0;
    virtual Ptr Token(const QString& AValue) = 0;
    virtual Ptr TokenEvent(const QString& AValue) = 0;
    virtual Ptr TokenType(const QString& AValue) = 0;
    virtual Ptr TokenRequestType(const QString& AValue) = 0;
    virtual Ptr UserName(const QString& AValue) = 0;
    virtual Ptr RequestTimeout(const QString& AValue) = 0;
    virtual std::shared_ptr<iModelConfiguracao> End() = 0;
};

} // namespace tervalis::config
