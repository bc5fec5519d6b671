#pragma once

#include "protocol/TextEncoding.h"

#include <QString>

namespace tervalis::config {

enum class AuthMode { None, Basic, Bearer, Token };
enum class TokenKind { TS, JWT, Personal };
enum class TokenPlace { Header, Request };

// How the texts of appConfig.ini map to modes. The database connection and the pooler-list client
// read some settings differently, so each has its own function.
namespace mapping {
AuthMode ConnectionAuth(const QString& AAuthOptions);              // unknown text: basic
AuthMode PoolerListAuth(const QString& AAuthOptions);              // unknown text: none
protocol::TextEncoding Encoding(const QString& AEncoding);         // unknown text: UTF-8 (both)
TokenKind ConnectionTokenType(const QString& ATokenType);          // personal and unknown: TS
TokenKind PoolerListTokenType(const QString& ATokenType);          // unknown: TS
TokenPlace PoolerListTokenPlace(const QString& ATokenRequestType); // "rdwtRequest": request, else header
// "PoolerPort" for the pooler-list client: 8082 when it is not a number.
int PoolerListPort(const QString& APort);
// A switch such as "Compression": "True" in any letter case or a non-zero number is on. The
// settings screen and the connection read it the same way.
bool Switch(const QString& AValue);
} // namespace mapping

} // namespace tervalis::config
