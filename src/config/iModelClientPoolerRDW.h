#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace tervalis::config {

// Client that asks a pooler server which named poolers it offers.
class iModelClientPoolerRDW
{
public:
    using Ptr = std::shared_ptr<iModelClientPoolerRDW>;
    virtual ~iModelClientPoolerRDW() = default;
    virtual Ptr AuthOption(const QString& AValue) = 0;
    virtual Ptr Encoding(const QString& AValue) = 0;
    virtual Ptr GrantType(const QString& AValue) = 0;
    virtual Ptr GetTokenEvent(const QString& AValue) = 0;
    virtual Ptr Host(const QString& AValue) = 0;
    virtual Ptr Key(const QString& AValue) = 0;
    virtual Ptr Port(const QString& AValue) = 0;
    virtual Ptr Password(const QString& AValue) = 0;
    virtual Ptr Token(const QString& AValue) = 0;
    virtual Ptr TokenType(const QString& AValue) = 0;
    virtual Ptr TokenRequestType(const QString& AValue) = 0;
    virtual Ptr UserName(const QString& AValue) = 0;
    // The names, in the order the server sent them; owned by the client.
    virtual const QStringList& Poolers() = 0;
};

} // namespace tervalis::config
