#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "protocol/Messages.h"

namespace tervalis::protocol {

// A message that is not valid JSON or lacks a required member.
class ProtocolError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Deepest nesting of arrays and objects a message may have; deeper documents are refused.
inline constexpr std::size_t kMaxJsonDepth = 16;

// One codec for both sides: toJson writes a message, parseX reads it (throws ProtocolError).
std::string toJson(const StatementRequest& r);
std::string toJson(const ApplyRequest& r);
std::string toJson(const BatchRequest& r);
std::string toJson(const TransactionRequest& r);
std::string toJson(const TokenRequest& r);
std::string toJson(const QueryResult& r);
std::string toJson(const ExecuteResult& r);
std::string toJson(const ApplyResult& r);
std::string toJson(const BatchResult& r);
std::string toJson(const TokenResult& r);
std::string toJson(const TransactionResult& r);
std::string toJson(const PoolerList& r);
std::string toJson(const ErrorReply& r);

StatementRequest parseStatementRequest(std::string_view json);
ApplyRequest parseApplyRequest(std::string_view json);
BatchRequest parseBatchRequest(std::string_view json);
TransactionRequest parseTransactionRequest(std::string_view json);
TokenRequest parseTokenRequest(std::string_view json);
// A query answer; when the stream ended with an "error" member it is thrown as ErrorReplyError.
QueryResult parseQueryResult(std::string_view json);
ExecuteResult parseExecuteResult(std::string_view json);
ApplyResult parseApplyResult(std::string_view json);
BatchResult parseBatchResult(std::string_view json);
TokenResult parseTokenResult(std::string_view json);
TransactionResult parseTransactionResult(std::string_view json);
PoolerList parsePoolerList(std::string_view json);
ErrorReply parseErrorReply(std::string_view json);

// A query answer read while it arrives: feed() gets the bytes (UTF-8) as they come, finish() the
// result once the answer ended. A big answer is parsed on a thread of its own while the rest is
// still on its way, so reading it no longer waits for the whole transfer; a small one is parsed
// at finish(), as parseQueryResult does. One object serves one answer.
class QueryResultStream
{
public:
    QueryResultStream();
    ~QueryResultStream(); // an answer not finished is dropped (its parse stopped)
    QueryResultStream(const QueryResultStream&) = delete;
    QueryResultStream& operator=(const QueryResultStream&) = delete;

    void feed(std::string_view bytes);
    QueryResult finish(); // throws as parseQueryResult does

    // Bytes kept before the parse moves to its own thread.
    static constexpr std::size_t kThreadAbove = 512 * 1024;
    static constexpr std::size_t kPiece = 64 * 1024;

private:
    void handOver();
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

// An error answer carried inside a result (a streamed query that failed after its rows began).
class ErrorReplyError : public std::runtime_error
{
public:
    explicit ErrorReplyError(ErrorReply reply) : std::runtime_error(reply.message), FReply(std::move(reply))
    {
    }
    const ErrorReply& reply() const { return FReply; }

private:
    ErrorReply FReply;
};

std::string base64Encode(std::string_view bytes);
std::string base64Decode(std::string_view text); // throws ProtocolError on bad input

const char* kindName(Value::Kind kind);
std::optional<Value::Kind> valueKindFromName(std::string_view name);

} // namespace tervalis::protocol
