#pragma once

#include <stdexcept>
#include <string>

#include "protocol/Messages.h"

namespace tervalis::server {

// Every failure the pooler answers with: its kind picks the HTTP status; the text is the
// database's own message or ours.
class PoolerError : public std::runtime_error
{
public:
    using Kind = protocol::ErrorReply::Kind;
    PoolerError(Kind kind, const std::string& message, int code = 0, std::string parameter = {},
                int retryAfterSeconds = 0)
        : std::runtime_error(message), FKind(kind), FCode(code), FParameter(std::move(parameter)),
          FRetryAfter(retryAfterSeconds)
    {
    }

    Kind kind() const { return FKind; }
    int code() const { return FCode; }
    const std::string& parameter() const { return FParameter; }
    // Seconds the client should wait before trying again (Retry-After); 0 when not said.
    int retryAfter() const { return FRetryAfter; }
    protocol::ErrorReply reply() const { return {FKind, what(), FParameter, FCode}; }

private:
    Kind FKind;
    int FCode;
    std::string FParameter;
    int FRetryAfter;
};

} // namespace tervalis::server
