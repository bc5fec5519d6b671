#pragma once

#include <memory>
#include <optional>
#include <string>

#include "auth/Auth.h"
#include "config/PoolerConfig.h"
#include "protocol/Messages.h"

namespace tervalis::server {

// Checks each request against the configured mode (none / basic / bearer / token) and issues
// bearer tokens. Every refusal is a PoolerError of kind Auth; nothing secret reaches a message.
class Authenticator final {
public:
    explicit Authenticator(AuthConfig config);

    // `authorization` is the Authorization header (may be empty); `fieldToken` the request's
    // "token" member (token mode, when the client sends it in the request).
    void check(const std::string& authorization, const std::optional<std::string>& fieldToken);
    // Token endpoint of the bearer mode: given the client's key, a signed JWT with expiry.
    protocol::TokenResult issueToken(const std::string& key);
    AuthMode mode() const { return FConfig.mode; }

private:
    AuthConfig FConfig;
    std::unique_ptr<JwtSigner> FJwt;
    CredentialCache FCache;
};

}  // namespace tervalis::server
