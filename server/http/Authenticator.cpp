#include "http/Authenticator.h"

#include "pool/PoolerError.h"

namespace tervalis::server {

namespace {

using K = PoolerError::Kind;

// "Scheme value" with the scheme matched without regard to letter case.
std::optional<std::string> credentials(const std::string& header, const std::string& scheme) {
    if (header.size() <= scheme.size() + 1) return std::nullopt;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(header[i])) != std::tolower(static_cast<unsigned char>(scheme[i])))
            return std::nullopt;
    if (header[scheme.size()] != ' ') return std::nullopt;
    std::size_t start = scheme.size() + 1;
    while (start < header.size() && header[start] == ' ') ++start;
    return header.substr(start);
}

}  // namespace

Authenticator::Authenticator(AuthConfig config) : FConfig(std::move(config)) {
    if (FConfig.mode == AuthMode::Bearer) FJwt = std::make_unique<JwtSigner>(FConfig.jwtSecret);
}

void Authenticator::check(const std::string& authorization, const std::optional<std::string>& fieldToken) {
    switch (FConfig.mode) {
    case AuthMode::None: return;
    case AuthMode::Basic: {
        const auto encoded = credentials(authorization, "Basic");
        if (!encoded) throw PoolerError(K::Auth, "autenticação básica exigida");
        const auto decoded = base64Decode(*encoded);
        const auto colon = decoded ? decoded->find(':') : std::string::npos;
        if (colon == std::string::npos) throw PoolerError(K::Auth, "credenciais malformadas");
        const std::string user = decoded->substr(0, colon);
        const std::string password = decoded->substr(colon + 1);
        if (FCache.contains(user, password)) return;
        // Compare the user in constant time too, and verify the hash even for a wrong user.
        const bool userOk = constantTimeEquals(user, FConfig.user);
        const bool passwordOk = verifyPassword(FConfig.passwordHash, password);
        if (!(userOk && passwordOk)) throw PoolerError(K::Auth, "usuário ou senha inválidos");
        FCache.remember(user, password);
        return;
    }
    case AuthMode::Bearer: {
        const auto token = credentials(authorization, "Bearer");
        if (!token) throw PoolerError(K::Auth, "token de acesso exigido");
        if (!FJwt->verify(*token)) throw PoolerError(K::Auth, "token de acesso inválido ou expirado");
        return;
    }
    case AuthMode::Token: {
        std::optional<std::string> token = credentials(authorization, "Token");
        if (!token) token = fieldToken;
        if (!token || !constantTimeEquals(*token, FConfig.staticToken)) throw PoolerError(K::Auth, "token inválido");
        return;
    }
    }
}

protocol::TokenResult Authenticator::issueToken(const std::string& key) {
    if (FConfig.mode != AuthMode::Bearer)
        throw PoolerError(K::NotFound, "este pooler não emite tokens (modo de autenticação não é bearer)");
    if (key.empty() || !constantTimeEquals(key, FConfig.clientKey)) throw PoolerError(K::Auth, "chave inválida");
    return {FJwt->issue("tervalis", FConfig.tokenLifetime), FConfig.tokenLifetime.count()};
}

}  // namespace tervalis::server
