#pragma once

#include "config/ConnectionMappings.h"
#include "protocol/Messages.h"
#include "protocol/TextEncoding.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

namespace tervalis::protocol {
class RowSink;
}

namespace tervalis::config {

struct PoolerSettings
{
    std::string host;
    int port = 0;
    std::string poolerName;
    bool compression = false;
    protocol::TextEncoding encoding = protocol::TextEncoding::Utf8;
    AuthMode auth = AuthMode::None;
    std::string user;     // basic
    std::string password; // basic; never logged
    std::string key;      // bearer: the key exchanged for a token
    std::string token;    // token mode: the static token
    TokenPlace tokenPlace = TokenPlace::Header;
    int connectTimeoutMs = 5000;
    // The longest one call may take as a whole (connecting, token renewal and answer included).
    int readTimeoutMs = 15000;
    // Asks for query answers as binary rows (JSON is still read when that is what comes).
    bool binaryRows = true;
};

// A failure talking to the pooler; what() is a clear text (the server's own when it answered).
class PoolerClientError : public std::runtime_error
{
public:
    // How far the request got: the pooler answered (with `kind`), could not be reached (nothing was
    // sent; another pooler may take it), went silent once it was sent (the outcome is unknown), or
    // the call's time limit passed or the user stopped waiting (the outcome is unknown, and the
    // user's time is spent: nothing is tried again).
    enum class Reach { Answered, NotReached, NoAnswer, TimedOut };
    explicit PoolerClientError(const std::string& AMessage, Reach AReach = Reach::Answered,
                               std::optional<protocol::ErrorReply::Kind> AKind = std::nullopt)
        : std::runtime_error(AMessage), FReach(AReach), FKind(AKind)
    {
    }
    Reach reach() const { return FReach; }
    std::optional<protocol::ErrorReply::Kind> kind() const { return FKind; }

private:
    Reach FReach;
    std::optional<protocol::ErrorReply::Kind> FKind;
};

// One keep-alive HTTP connection to a pooler, speaking the shared protocol. Plain C++ (no QObject),
// so it can be used from whichever thread owns it; one object is not for two threads at once.
// Every call goes through core::ExecutarBloqueante, so on the main thread of the windowed program
// it runs while the windows stay alive and can be cancelled (core::EAbortTervalis). A second call
// while one is still out on the same object is refused with PoolerClientError.
class PoolerClient final
{
public:
    explicit PoolerClient(PoolerSettings ASettings);
    ~PoolerClient();

    const PoolerSettings& Settings() const { return FSettings; }

    std::vector<std::string> Poolers();
    protocol::QueryResult Query(protocol::StatementRequest ARequest);
    // The same query with its columns and rows handed to ASink as they are read; returns the
    // transaction handle. The rows are complete only when it returns.
    std::optional<std::string> QueryInto(protocol::StatementRequest ARequest,
                                         std::shared_ptr<protocol::RowSink> ASink);
    // AKey: the idempotency key of the user action a write belongs to (empty: none). A repeat
    // with the same key gets the first one's outcome; see docs/protocol.md.
    protocol::ExecuteResult Execute(protocol::StatementRequest ARequest, const std::string& AKey = {});
    protocol::ApplyResult Apply(protocol::ApplyRequest ARequest, const std::string& AKey = {});
    std::string Begin();
    void Commit(const std::string& AHandle, const std::string& AKey = {});
    void Rollback(const std::string& AHandle);

    struct Channel;

private:
    template <typename R> R perform(std::function<R(Channel&)> AOperation);
    void fillBase(protocol::RequestBase& ABase) const;

    PoolerSettings FSettings;
    // The HTTP connection and its bearer token; replaced when a call is abandoned, since the
    // abandoned call keeps the old one until it ends.
    std::shared_ptr<Channel> FChannel;
};

} // namespace tervalis::config
