/*
 * Translates the texts stored in appConfig.ini into the authentication, token, encoding, port and
 * switch settings used by the connection and the pooler-list client. Each function falls back to
 * its own default for text it does not know, so the same unknown value can mean different modes to
 * the two clients.
 */
#include "config/ConnectionMappings.h"

namespace tervalis::config::mapping {

namespace {
// Matches exact, case-sensitive texts; nullopt lets each caller pick its own default.
std::optional<AuthMode> knownAuth(const QString& AText)
{
    if (AText == u"rdwAONone")
        return AuthMode::None;
    if (AText == u"rdwAOBasic")
        return AuthMode::Basic;
    if (AText == u"rdwAOBearer")
        return AuthMode::Bearer;
    if (AText == u"rdwAOToken")
        return AuthMode::Token;
    return std::nullopt;
}
} // namespace

AuthMode ConnectionAuth(const QString& AAuthOptions)
{
    return knownAuth(AAuthOptions).value_or(AuthMode::Basic);
}
AuthMode PoolerListAuth(const QString& AAuthOptions)
{
    return knownAuth(AAuthOptions).value_or(AuthMode::None);
}

protocol::TextEncoding Encoding(const QString& AEncoding)
{
    if (AEncoding == u"esASCII")
        return protocol::TextEncoding::Ascii;
    // "esANSI" is read as Latin-1.
    if (AEncoding == u"esANSI")
        return protocol::TextEncoding::Latin1;
    return protocol::TextEncoding::Utf8;
}

TokenKind ConnectionTokenType(const QString& ATokenType)
{
    // Only "rdwJWT" selects JWT here; "rdwPersonal" falls to TS, unlike PoolerListTokenType.
    return ATokenType == u"rdwJWT" ? TokenKind::JWT : TokenKind::TS;
}

TokenKind PoolerListTokenType(const QString& ATokenType)
{
    if (ATokenType == u"rdwJWT")
        return TokenKind::JWT;
    if (ATokenType == u"rdwPersonal")
        return TokenKind::Personal;
    return TokenKind::TS;
}

TokenPlace PoolerListTokenPlace(const QString& ATokenRequestType)
{
    return ATokenRequestType == u"rdwtRequest" ? TokenPlace::Request : TokenPlace::Header;
}

int PoolerListPort(const QString& APort)
{
    bool ok = false;
    const int port = APort.trimmed().toInt(&ok);
    // The text is trimmed first, so " 8080 " gives 8080; any text that is not an integer gives
    // 8082, and the range is not checked.
    return ok ? port : 8082;
}

bool Switch(const QString& AValue)
{
    const QString text = AValue.trimmed();
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok && n != 0.0;
}

} // namespace tervalis::config::mapping
