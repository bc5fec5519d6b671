#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tervalis::server {

// One request and its answer as the routes see them; the transport (HttpListener) fills the
// request and sends the answer. Nothing here knows the HTTP library.
struct HttpRequest
{
    std::string method;
    std::string target; // as sent, query included
    std::string path;   // target without the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string remoteAddr;
    std::string body; // raw bytes, chunk framing removed, still compressed if it was sent so
    bool chunked = false;

    // First value of a header (names match without regard to case); empty when absent.
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
    bool hasBody() const;
};

struct HttpResponse
{
    int status = 200;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool close = false; // the connection is not reused after this answer
    // A streamed answer (chunked): each call, made on a worker thread, appends the next piece to
    // `out` and returns true once it wrote the last one. Dropped on a worker thread, so the
    // resources it holds are released there.
    std::function<bool(std::string& out)> stream;
    // A streamed answer the transport gives up on (its client stopped reading): the piece that
    // ends it with the error member carrying `message`, encoded as the pieces were; empty when
    // the last piece was made already.
    std::function<std::string(const std::string& message)> streamAbort;

    void setHeader(std::string name, std::string value);
};

// What one request carries between the steps the transport runs it through.
struct HttpExchange
{
    using Clock = std::chrono::steady_clock;
    HttpRequest req;
    HttpResponse res;
    Clock::time_point start = Clock::now();
    // The status the access log records for an answer cut short after its head went out (0: the
    // answer's own status).
    int logStatus = 0;
    bool routed = false;        // reached the routes (so `start` is its own; else logged with "-")
    bool authenticated = false; // credentials checked already
    std::string identity;
    // True once the client has closed its side or the connection broke (set by the transport; a
    // write whose client has gone before it started is not run).
    std::function<bool()> clientGone;
};

} // namespace tervalis::server
