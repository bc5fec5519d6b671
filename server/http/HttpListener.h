#pragma once

#include <memory>
#include <string>

#include "config/PoolerConfig.h"
#include "http/HttpExchange.h"
#include "protocol/Messages.h"

namespace tervalis::server {

// What the listener asks of the routes. admit() and handle() run on a worker thread and may
// block; refuse() must not (it may run on a connection's thread).
class HttpHandler
{
public:
    virtual ~HttpHandler() = default;
    // Once the headers are in, before any of the body is read. False: refused, the answer is set.
    virtual bool admit(HttpExchange& exchange) = 0;
    // Once the whole body is in.
    virtual void handle(HttpExchange& exchange) = 0;
    // A refusal the transport makes itself (malformed request, limits, time-outs, load).
    virtual void refuse(HttpExchange& exchange, int status, protocol::ErrorReply::Kind kind,
                        const std::string& message, int retryAfterSeconds) = 0;
};

// The pooler's HTTP/1.1 transport: event-driven connections (no thread per connection), TLS when
// configured, every time and size limit of ServerLimits, connection caps, and a bounded worker
// pool for the handler. One access log line per request on stderr, written by a thread of its own
// (AccessLog). A request that arrives whole is admitted, handled and answered by one worker.
class HttpListener final
{
public:
    HttpListener(const PoolerConfig& config, HttpHandler& handler, unsigned workerThreads);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds the configured address; port 0 picks a free one. Returns the port, -1 on failure.
    int bind();
    void run();  // serves until stop()
    void stop(); // from any thread

    // Longest request target; longer ones answer 414.
    static constexpr std::size_t kUriMaxBytes = 8192;
    // Longest single header line; longer ones answer 400.
    static constexpr std::size_t kHeaderLineMaxBytes = 8192;

    struct Impl; // the connections' side, defined with them

private:
    std::unique_ptr<Impl> FImpl;
};

} // namespace tervalis::server
