/*
 * Decides who a request runs as under the configured mode and slows down repeated failures. In
 * basic mode the header is decoded and split into user and password; a cached pair passes at once,
 * otherwise the address-and-user pair's block is checked, the user is compared in constant time
 * and the password hash is verified under a concurrency bound, then the failure or success is
 * recorded. Bearer mode verifies a JWT, and issueToken hands one out under the same back-off,
 * tracked as user "key". Token mode compares a static token from the header or the request field.
 * One mutex guards the failure table and the count of running hash checks.
 */
#include "http/Authenticator.h"

#include "pool/PoolerError.h"

namespace tervalis::server {

namespace {

using K = PoolerError::Kind;

// Entries kept for failing clients; the oldest go first past this.
constexpr std::size_t kMaxTrackedClients = 10000;
// A failing client is forgotten after this long without a new failure.
constexpr auto kForgetAfter = std::chrono::minutes(15);
// Longest a request waits for a free password check before it is refused.
constexpr auto kHashWait = std::chrono::seconds(2);

// "Scheme value" with the scheme matched without regard to letter case.
std::optional<std::string> credentials(const std::string& header, const std::string& scheme)
{
    // The header must hold the scheme, a space and at least one more byte: with scheme "Basic" (5
    // bytes), "Basic " (6 bytes) is refused.
    if (header.size() <= scheme.size() + 1)
        return std::nullopt;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(header[i])) !=
            std::tolower(static_cast<unsigned char>(scheme[i])))
            return std::nullopt;
    // Exactly one space must follow the scheme, so "Basicx" is refused; further spaces are then
    // skipped.
    if (header[scheme.size()] != ' ')
        return std::nullopt;
    std::size_t start = scheme.size() + 1;
    while (start < header.size() && header[start] == ' ')
        ++start;
    // May still be empty: "Basic  " passes the length check and yields "".
    return header.substr(start);
}

} // namespace

Authenticator::Authenticator(AuthConfig config) : FConfig(std::move(config))
{
    // The signer exists only in bearer mode, and check and issueToken reach it only in that mode.
    if (FConfig.mode == AuthMode::Bearer)
        FJwt = std::make_unique<JwtSigner>(FConfig.jwtSecret);
}

std::string Authenticator::challenge() const
{
    switch (FConfig.mode) {
    case AuthMode::None:
        return {};
    case AuthMode::Basic:
        return "Basic realm=\"tervalis-pooler\", charset=\"UTF-8\"";
    case AuthMode::Bearer:
        return "Bearer realm=\"tervalis-pooler\"";
    case AuthMode::Token:
        return "Token realm=\"tervalis-pooler\"";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

void Authenticator::checkBlocked(const std::string& address, const std::string& user)
{
    std::lock_guard lock(FMutex);
    const auto now = Clock::now();
    auto it = FFailures.find(key(address, user));
    // A pair below the threshold keeps a default blockedUntil, which is never after now, so it
    // passes here like an unknown pair.
    if (it == FFailures.end() || it->second.blockedUntil <= now)
        return;
    // Rounded up, so a block with 0.3 s left reports 1 s, never 0.
    const auto wait = std::chrono::ceil<std::chrono::seconds>(it->second.blockedUntil - now).count();
    throw PoolerError(K::Throttled,
                      "tentativas de acesso malsucedidas demais; tente de novo em " + std::to_string(wait) +
                          " s",
                      0, {}, static_cast<int>(wait));
}

void Authenticator::recordFailure(const std::string& address, const std::string& user)
{
    std::lock_guard lock(FMutex);
    const auto now = Clock::now();
    // Pruning runs only when the table is full: first every entry idle past kForgetAfter goes,
    // then the least recently failing entry is found by a linear scan and erased, one at a time,
    // until there is room.
    if (FFailures.size() >= kMaxTrackedClients) {
        for (auto it = FFailures.begin(); it != FFailures.end();)
            it = (now - it->second.last > kForgetAfter) ? FFailures.erase(it) : std::next(it);
        while (FFailures.size() >= kMaxTrackedClients) {
            auto oldest = FFailures.begin();
            for (auto it = FFailures.begin(); it != FFailures.end(); ++it)
                if (it->second.last < oldest->second.last)
                    oldest = it;
            FFailures.erase(oldest);
        }
    }
    Failures& f = FFailures[key(address, user)];
    // A pair quiet for over 15 minutes starts again from zero; a newly made entry is already zero,
    // so resetting it changes nothing.
    if (now - f.last > kForgetAfter)
        f = {};
    f.last = now;
    const unsigned allowed = FConfig.failuresBeforeBackoff;
    // With failuresBeforeBackoff 5, failures 1 to 4 only count; the 5th blocks 1 s, the 6th 2 s,
    // the 7th 4 s, and from the 14th (512 s) the 300 s ceiling applies.
    if (++f.count < allowed)
        return;
    // 1 s, 2 s, 4 s, ... up to the configured ceiling.
    const unsigned shift = std::min(f.count - allowed, 20u);
    // Capping the shift at 20 keeps 1LL << shift in range however many failures pile up.
    const auto wait = std::min<std::chrono::seconds>(std::chrono::seconds(1LL << shift), FConfig.maxBackoff);
    f.blockedUntil = now + wait;
}

void Authenticator::recordSuccess(const std::string& address, const std::string& user)
{
    std::lock_guard lock(FMutex);
    // A success forgets the pair's whole history.
    FFailures.erase(key(address, user));
}

bool Authenticator::verifyLimited(const std::string& password)
{
    {
        std::unique_lock lock(FMutex);
        // Waits at most two seconds for one of hashConcurrency slots, the predicate rechecked
        // under the mutex; with hash_concurrency 0 every call waits out the two seconds and is
        // refused.
        if (!FHashFreed.wait_for(lock, kHashWait, [&] { return FHashing < FConfig.hashConcurrency; }))
            throw PoolerError(K::Throttled, "verificações de senha demais em andamento; tente de novo", 0, {},
                              1);
        ++FHashing;
    }
    bool ok = false;
    // The hash runs outside the lock, so other requests keep checking and recording meanwhile; an
    // exception from verifyPassword counts as a wrong password and the slot is still given back
    // below.
    try {
        ok = verifyPassword(FConfig.passwordHash, password);
    } catch (...) {
    }
    std::lock_guard lock(FMutex);
    --FHashing;
    // One slot was freed, so one waiter is woken.
    FHashFreed.notify_one();
    return ok;
}

std::string Authenticator::check(const std::string& authorization,
                                 const std::optional<std::string>& fieldToken, const std::string& address)
{
    switch (FConfig.mode) {
    case AuthMode::None:
        return {};
    case AuthMode::Basic: {
        const auto encoded = credentials(authorization, "Basic");
        if (!encoded)
            throw PoolerError(K::Auth, "autenticação básica exigida");
        const auto decoded = base64Decode(*encoded);
        // An undecodable value or one without a colon is malformed; only the first colon splits,
        // so a password may itself contain colons.
        const auto colon = decoded ? decoded->find(':') : std::string::npos;
        if (colon == std::string::npos)
            throw PoolerError(K::Auth, "credenciais malformadas");
        const std::string user = decoded->substr(0, colon);
        const std::string password = decoded->substr(colon + 1);
        // Known good credentials cost nothing and are served even while others are slowed down.
        if (FCache.contains(user, password))
            return user;
        checkBlocked(address, user);
        // Compare the user in constant time too, and verify the hash even for a wrong user.
        const bool userOk = constantTimeEquals(user, FConfig.user);
        const bool passwordOk = verifyLimited(password);
        if (!(userOk && passwordOk)) {
            recordFailure(address, user);
            throw PoolerError(K::Auth, "usuário ou senha inválidos");
        }
        recordSuccess(address, user);
        FCache.remember(user, password);
        return user;
    }
    case AuthMode::Bearer: {
        const auto token = credentials(authorization, "Bearer");
        if (!token)
            throw PoolerError(K::Auth, "token de acesso exigido");
        if (!FJwt->verify(*token))
            throw PoolerError(K::Auth, "token de acesso inválido ou expirado");
        // Every bearer request runs as the fixed identity "bearer", whatever the token carries.
        return "bearer";
    }
    case AuthMode::Token: {
        std::optional<std::string> token = credentials(authorization, "Token");
        if (!token)
            token = fieldToken;
        if (!token || !constantTimeEquals(*token, FConfig.staticToken))
            throw PoolerError(K::Auth, "token inválido");
        return "token";
    }
    }
    return {};
}

protocol::TokenResult Authenticator::issueToken(const std::string& key, const std::string& address)
{
    if (FConfig.mode != AuthMode::Bearer)
        throw PoolerError(K::NotFound, "este pooler não emite tokens (modo de autenticação não é bearer)");
    // Key failures share the failure table with basic-mode users, under the user name "key".
    checkBlocked(address, "key");
    if (key.empty() || !constantTimeEquals(key, FConfig.clientKey)) {
        recordFailure(address, "key");
        throw PoolerError(K::Auth, "chave inválida");
    }
    recordSuccess(address, "key");
    // The lifetime goes back in seconds beside the signed token.
    return {FJwt->issue("tervalis", FConfig.tokenLifetime), FConfig.tokenLifetime.count()};
}

} // namespace tervalis::server
