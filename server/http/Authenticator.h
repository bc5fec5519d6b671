#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "auth/Auth.h"
#include "config/PoolerConfig.h"
#include "protocol/Messages.h"

namespace tervalis::server {

// Checks each request against the configured mode (none / basic / bearer / token) and issues
// bearer tokens. Every refusal is a PoolerError of kind Auth (or Throttled while a client must
// wait); nothing secret reaches a message.
class Authenticator final
{
public:
    explicit Authenticator(AuthConfig config);

    // `authorization` is the Authorization header (may be empty); `fieldToken` the request's
    // "token" member (token mode, when the client sends it in the request); `address` the
    // client's address. Returns the identity the request runs as ("" in mode none).
    std::string check(const std::string& authorization, const std::optional<std::string>& fieldToken,
                      const std::string& address);
    // Token endpoint of the bearer mode: given the client's key, a signed JWT with expiry.
    protocol::TokenResult issueToken(const std::string& key, const std::string& address);
    AuthMode mode() const { return FConfig.mode; }
    // The WWW-Authenticate challenge of the mode in force (empty in mode none).
    std::string challenge() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Failures
    {
        unsigned count = 0;
        Clock::time_point blockedUntil;
        Clock::time_point last;
    };
    // Back-off is kept per user and address together: a guesser on the same address under
    // another name (or a run of names) never locks out a client with the right password, and the
    // cost of its checks is bounded by hash_concurrency.
    static std::string key(const std::string& address, const std::string& user)
    {
        return address + "|" + user;
    }
    // Refuses (Throttled, with the seconds to wait) while the pair is blocked.
    void checkBlocked(const std::string& address, const std::string& user);
    void recordFailure(const std::string& address, const std::string& user);
    void recordSuccess(const std::string& address, const std::string& user);
    bool verifyLimited(const std::string& password);

    AuthConfig FConfig;
    std::unique_ptr<JwtSigner> FJwt;
    CredentialCache FCache;
    std::mutex FMutex;
    std::condition_variable FHashFreed;
    unsigned FHashing = 0;
    std::map<std::string, Failures> FFailures; // by key(address, user)
};

} // namespace tervalis::server
