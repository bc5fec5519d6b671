#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tervalis::server {

// argon2id (libsodium crypto_pwhash_str) in its PHC string form.
std::string hashPassword(std::string_view password);
bool verifyPassword(std::string_view phcHash, std::string_view password);

// Comparison whose time does not depend on where the inputs differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text); // standard alphabet, padding optional
// URL-safe alphabet without padding, as JWT uses. Decoding refuses padding and non-canonical text.
std::string base64UrlEncode(std::string_view bytes);
std::optional<std::string> base64UrlDecode(std::string_view text);

// HS256 JSON Web Tokens. The algorithm is fixed: a token naming another "alg" is refused.
class JwtSigner final
{
public:
    // An empty secret is replaced by a random per-process one: tokens never verify under a known key.
    explicit JwtSigner(std::string secret);
    std::string issue(std::string_view subject, std::chrono::seconds lifetime) const;
    // The subject when signature, algorithm and expiry are good; empty otherwise.
    std::optional<std::string> verify(std::string_view token) const;
    // For tests: verify as if "now" were the given time.
    std::optional<std::string> verifyAt(std::string_view token,
                                        std::chrono::system_clock::time_point now) const;

private:
    std::string FSecret;
};

// Opaque, HMAC-SHA256-signed handles for pinned transactions: id and sequence number travel
// together with a tag, so a forged or replayed (old sequence) handle is recognised.
class HandleSigner final
{
public:
    explicit HandleSigner(std::string key); // random per process when empty
    std::string make(std::uint64_t id, std::uint64_t sequence) const;
    struct Parsed
    {
        std::uint64_t id;
        std::uint64_t sequence;
    };
    std::optional<Parsed> parse(std::string_view handle) const;

private:
    std::string FKey;
};

// Remembers recently verified credentials (as a keyed hash, never in the clear) so basic
// authentication does not pay a full argon2id verification on every request.
class CredentialCache final
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit CredentialCache(std::chrono::seconds lifetime = std::chrono::seconds(300));
    CredentialCache(std::chrono::seconds lifetime, Clock clock); // clock injectable for tests
    ~CredentialCache();
    CredentialCache(const CredentialCache&) = delete;
    CredentialCache& operator=(const CredentialCache&) = delete;

    // Safe to call from several threads at once.
    bool contains(std::string_view user, std::string_view password);
    void remember(std::string_view user, std::string_view password);
    // Drops every entry of one user (call it when the password changes or the user is disabled).
    void forget(std::string_view user);
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

} // namespace tervalis::server
