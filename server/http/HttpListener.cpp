// The only unit that includes Boost.Beast/Asio: they are heavy to compile, so the routes and the
// rest of the pooler see only HttpListener.h and HttpExchange.h.
#include "http/HttpListener.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include "http/AccessLog.h"
#include "http/WorkerPool.h"

namespace tervalis::server {

namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using K = protocol::ErrorReply::Kind;

// Connections the kernel keeps waiting for accept().
constexpr int kListenBacklog = 1024;
// Descriptors kept free beside the connections: database connections, data files, logs.
constexpr std::size_t kReservedFiles = 128;
// After a refusal the client may still be sending: its bytes are read and dropped this long, so
// that closing does not reset the connection before the answer is read.
constexpr auto kLingerTime = std::chrono::seconds(1);
// How long accepting pauses when the process is out of file descriptors.
constexpr auto kAcceptPause = std::chrono::milliseconds(50);
// A connection keeps its answer buffer up to this size for the next answer.
constexpr std::size_t kKeptAnswerBytes = 64 * 1024;
// Pieces of a streamed answer one worker sends in a row before it lets other work go first.
constexpr int kPiecesPerTurn = 16;
// What the access log records for a streamed answer cut short after its 200 went out: the
// client did not take a write within the write limit, the client went away, or the pooler could
// not make the rest.
constexpr int kLogStreamAbandoned = 408;
constexpr int kLogStreamClientGone = 499;
constexpr int kLogStreamFailed = 500;

void logLine(AccessLog& log, const HttpExchange& ex)
{
    // Never headers, bodies or parameters (they may carry secrets). A request refused before
    // routing has no time of its own: "-". The method and the path are the client's bytes:
    // shortened, then escaped (AccessLog::printable).
    std::string line =
        ex.req.method.empty() ? "-" : AccessLog::printable(std::string_view(ex.req.method).substr(0, 16));
    line += ' ';
    line += ex.req.path.empty() ? "-" : AccessLog::printable(std::string_view(ex.req.path).substr(0, 300));
    line += ' ';
    line += std::to_string(ex.logStatus ? ex.logStatus : ex.res.status);
    if (ex.routed) {
        const auto us =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - ex.start).count();
        line += ' ';
        line += std::to_string(us);
        line += "us\n";
    } else {
        line += " -\n";
    }
    log.add(line);
}

// The bound on request bodies in flight when the settings leave it to the machine: a sixteenth
// of its memory (a body costs a few times its size while it is decoded and parsed), never below
// one body of the largest size.
std::size_t bodyMemoryBound(const ServerLimits& limits)
{
    if (limits.bodyMemoryMaxBytes > 0)
        return limits.bodyMemoryMaxBytes;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    const std::size_t machine =
        pages > 0 && pageSize > 0 ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) : 0;
    return std::max(limits.bodyMaxBytes, machine / 16);
}

// A header name or value as it goes out: a line break would end the header early.
void appendField(std::string& out, std::string_view text)
{
    for (const char c : text)
        if (c != '\r' && c != '\n')
            out += c;
}

} // namespace

// The members go in reverse order: the acceptor and its timer before the I/O context they belong
// to, and the I/O context (the connections its handlers still hold) before what connections use
// when they go: the tallies, the TLS context, the access log, the workers.
struct HttpListener::Impl
{
    Impl(const PoolerConfig& config, HttpHandler& handler, unsigned workerThreads)
        : config(config), limits(config.limits), handler(handler),
          workers(workerThreads, config.limits.workerQueue), accessLog(STDERR_FILENO),
          bodyBudget(bodyMemoryBound(config.limits)), ioc(std::make_unique<net::io_context>()),
          acceptor(*ioc), acceptPause(*ioc)
    {
    }

    void accept();
    void onAccepted(tcp::socket socket);
    void release(const std::string& address);

    const PoolerConfig& config;
    const ServerLimits& limits;
    HttpHandler& handler;
    WorkerPool workers;
    AccessLog accessLog;
    std::optional<ssl::context> tls;
    std::atomic<bool> stopping{false};
    std::size_t maxConnections = 0;
    const std::size_t bodyBudget;          // bytes of request bodies in flight, all connections
    std::atomic<std::size_t> bodyBytes{0}; // of those, held now

    std::mutex mutex; // guards the tallies below
    std::size_t open = 0;
    std::map<std::string, std::size_t> perAddress;

    std::unique_ptr<net::io_context> ioc;
    tcp::acceptor acceptor;
    net::steady_timer acceptPause;
};

namespace {

// One connection: read a request, let the workers admit and handle it, write the answer, again.
// Every step runs on the connection's strand; a worker touches the exchange only between the
// hand-over and the post back, when the connection waits for it.
template <typename Stream> class Session final : public std::enable_shared_from_this<Session<Stream>>
{
public:
    static constexpr bool kTls = !std::is_same_v<Stream, tcp::socket>;

    Session(HttpListener::Impl& owner, Stream stream, std::string address, bool counted)
        : FOwner(owner), FLimits(owner.limits), FStream(std::move(stream)), FTimer(FStream.get_executor()),
          FAddress(std::move(address)), FCounted(counted)
    {
    }

    ~Session()
    {
        releaseBody();
        if (FExchange && FExchange->res.stream)
            dropStream();
        if (FCounted)
            FOwner.release(FAddress);
    }

    void start()
    {
        if constexpr (kTls) {
            arm(FLimits.headerTimeout);
            FStream.async_handshake(ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        self->disarm();
                                        if (ec)
                                            return self->closeNow();
                                        self->readRequest();
                                    });
        } else {
            readRequest();
        }
    }

    // Over a connection cap: the answer goes out before any request is read, then the connection closes.
    void refuseAtOnce(const std::string& message)
    {
        newExchange();
        FOwner.handler.refuse(*FExchange, 503, K::Unavailable, message, 1);
        FExchange->res.close = true;
        write();
    }

private:
    tcp::socket& socket()
    {
        if constexpr (kTls)
            return FStream.next_layer();
        else
            return FStream;
    }

    // One timer per connection for every time limit. Arming only moves the deadline: a timer
    // already due no later wakes up, finds the later deadline and waits again. So a connection
    // serving small requests resets no kernel timer per request, and a late expiry never cuts
    // the step that followed.
    void arm(Clock::duration limit)
    {
        FTimedOut = false;
        FArmed = true;
        FDeadline = Clock::now() + limit;
        if (FTimerWaiting && FTimer.expiry() <= FDeadline)
            return;
        waitForDeadline();
    }
    void disarm() { FArmed = false; }

    void waitForDeadline()
    {
        FTimer.expires_at(FDeadline); // a wait still out ends with operation_aborted
        FTimerWaiting = true;
        FTimer.async_wait([self = this->shared_from_this()](beast::error_code ec) {
            if (ec == net::error::operation_aborted)
                return; // superseded, or the connection closed
            self->FTimerWaiting = false;
            if (!self->FArmed)
                return;
            if (Clock::now() < self->FDeadline)
                return self->waitForDeadline();
            self->FArmed = false;
            self->FTimedOut = true;
            beast::error_code ignored;
            self->socket().cancel(ignored);
        });
    }

    void newExchange()
    {
        releaseBody();
        FExchange = std::make_shared<HttpExchange>();
        FExchange->req.remoteAddr = FAddress;
        // Asked from the worker while it has the exchange, so the socket is still open. A peek
        // that finds the end of the stream (or an error) means the client is no longer there;
        // bytes of a next request, or nothing yet, mean it still is.
        FExchange->clientGone = [fd = socket().native_handle()] {
            char byte;
            const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
            return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        };
    }

    // Counts `bytes` more of this request's body against the bound on bodies in flight; false (and
    // nothing counted) when they do not fit.
    bool holdBody(std::size_t bytes)
    {
        std::size_t held = FOwner.bodyBytes.load();
        do {
            if (held + bytes > FOwner.bodyBudget)
                return false;
        } while (!FOwner.bodyBytes.compare_exchange_weak(held, held + bytes));
        FBodyHeld += bytes;
        return true;
    }

    void releaseBody()
    {
        FOwner.bodyBytes -= FBodyHeld;
        FBodyHeld = 0;
    }

    void refuseBodyMemory()
    {
        refuse(503, K::Unavailable,
               "o pooler já guarda o máximo de corpos de requisição em memória (" +
                   std::to_string(FOwner.bodyBudget) + " bytes); tente de novo em instantes",
               1);
    }

    void readRequest()
    {
        newExchange();
        FClientKeepAlive = false;
        FParser.emplace();
        // The head holds the request line (up to the URI limit) and the headers; the count and
        // the size of the headers are checked precisely once they are in.
        FParser->header_limit(
            static_cast<std::uint32_t>(HttpListener::kUriMaxBytes + FLimits.headerMaxBytes + 1024));
        FParser->body_limit(static_cast<std::uint64_t>(FLimits.bodyMaxBytes));
        if (FBuffer.size() > 0)
            return readHead();
        // Idle until the first byte of the next request.
        arm(FLimits.keepAliveTimeout);
        FStream.async_read_some(FBuffer.prepare(4096),
                                [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
                                    self->disarm();
                                    if (ec)
                                        return self->closeNow();
                                    self->FBuffer.commit(n);
                                    self->readHead();
                                });
    }

    void readHead()
    {
        // Usually the whole head (often the whole request) came with the first read: parsed at
        // once, without another read, timer or hand-over.
        if (FBuffer.size() > 0) {
            beast::error_code ec;
            FBuffer.consume(FParser->put(FBuffer.data(), ec));
            if (ec != http::error::need_more)
                return onHead(ec);
        }
        arm(FLimits.headerTimeout);
        http::async_read_header(FStream, FBuffer, *FParser,
                                [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                                    self->disarm();
                                    self->onHead(ec);
                                });
    }

    void takeHead()
    {
        const auto& m = FParser->get();
        HttpRequest& req = FExchange->req;
        req.method = std::string(m.method_string());
        req.target = std::string(m.target());
        req.path = req.target.substr(0, req.target.find('?'));
        for (const auto& field : m)
            req.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        req.chunked = FParser->chunked();
        FClientKeepAlive = m.keep_alive(); // the message is handed over with its body later
    }

    void onHead(beast::error_code ec)
    {
        if (ec == http::error::header_limit)
            return refuse(413, K::OverLimit,
                          "cabeçalhos passam do limite de " + std::to_string(FLimits.headerMaxBytes) +
                              " bytes");
        if (ec == http::error::body_limit) {
            takeHead();
            return refuse(413, K::OverLimit,
                          "corpo da requisição passa do limite de " + std::to_string(FLimits.bodyMaxBytes) +
                              " bytes");
        }
        if (ec) {
            // A slow or silent sender, or one that went away, is dropped without an answer.
            if (FTimedOut || ec == http::error::end_of_stream || ec == net::error::eof ||
                ec == net::error::connection_reset || ec == net::error::operation_aborted)
                return closeNow();
            return refuse(400, K::BadRequest, "requisição HTTP inválida");
        }
        takeHead();
        FExchange->start = Clock::now();
        const HttpRequest& req = FExchange->req;
        if (req.target.size() > HttpListener::kUriMaxBytes)
            return refuse(414, K::OverLimit,
                          "endereço da requisição (URI) passa do limite de " +
                              std::to_string(HttpListener::kUriMaxBytes) + " bytes");
        for (const auto& [name, value] : req.headers)
            if (name.size() + value.size() + 2 > HttpListener::kHeaderLineMaxBytes)
                return refuse(400, K::BadRequest,
                              "uma linha de cabeçalho passa do limite de " +
                                  std::to_string(HttpListener::kHeaderLineMaxBytes) + " bytes");
        FExchange->routed = true;
        if (const auto length = FParser->content_length(); length && !holdBody(*length))
            return refuseBodyMemory();
        if (bodyBuffered()) {
            beast::error_code ec;
            while (!FParser->is_done() && !ec) {
                const std::size_t used = FParser->put(FBuffer.data(), ec);
                FBuffer.consume(used);
                if (used == 0)
                    break;
            }
            if (!FParser->is_done())
                return refuse(400, K::BadRequest, "corpo da requisição malformado");
            return admitAndHandle();
        }
        toWorkers([self = this->shared_from_this()] {
            bool admitted = false;
            try {
                admitted = self->FOwner.handler.admit(*self->FExchange);
            } catch (...) {
                self->internalError();
            }
            net::post(self->FStream.get_executor(), [self, admitted] { self->onAdmitted(admitted); });
        });
    }

    // No body, or one of known length that is already wholly in the buffer (a small request sent
    // in one piece): nothing is left to read, so admitting it before taking the body gains nothing.
    bool bodyBuffered() const
    {
        if (FParser->is_done())
            return true;
        const auto length = FParser->content_length();
        return !FParser->chunked() && length && *length <= FBuffer.size();
    }

    // One hand-over for the whole request: admitted, handled and, when small, answered on the
    // same worker.
    void admitAndHandle()
    {
        FExchange->req.body = FParser->release().body();
        toWorkers([self = this->shared_from_this()] {
            bool admitted = false;
            try {
                admitted = self->FOwner.handler.admit(*self->FExchange);
                if (admitted)
                    self->FOwner.handler.handle(*self->FExchange);
            } catch (...) {
                self->internalError();
            }
            self->answerFromWorker();
        });
    }

    void onAdmitted(bool admitted)
    {
        if (!admitted)
            return write();
        if (FParser->is_done())
            return dispatch();
        FBodyDeadline = FExchange->start + FLimits.bodyTimeout;
        if (!beast::iequals(FExchange->req.header("Expect"), "100-continue"))
            return readBody();
        // The client waits for this before it sends the body.
        static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        arm(FLimits.writeTimeout);
        net::async_write(FStream, net::buffer(kContinue),
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                             self->disarm();
                             if (ec)
                                 return self->closeNow();
                             self->readBody();
                         });
    }

    void readBody()
    {
        const auto now = Clock::now();
        if (now >= FBodyDeadline)
            return bodyTooSlow(true);
        const Clock::duration left = FBodyDeadline - now;
        const Clock::duration perRead = FLimits.readTimeout;
        const bool wholeBody = left <= perRead;
        arm(std::min(left, perRead));
        http::async_read_some(
            FStream, FBuffer, *FParser,
            [self = this->shared_from_this(), wholeBody](beast::error_code ec, std::size_t) {
                self->disarm();
                if (ec == http::error::body_limit)
                    return self->refuse(413, K::OverLimit,
                                        "corpo da requisição passa do limite de " +
                                            std::to_string(self->FLimits.bodyMaxBytes) + " bytes");
                if (self->FTimedOut)
                    return self->bodyTooSlow(wholeBody);
                if (ec == http::error::end_of_stream || ec == net::error::eof ||
                    ec == net::error::connection_reset)
                    return self->closeNow();
                if (ec)
                    return self->refuse(400, K::BadRequest, "corpo da requisição malformado");
                // A chunked body is counted as it comes.
                const std::size_t size = self->FParser->get().body().size();
                if (size > self->FBodyHeld && !self->holdBody(size - self->FBodyHeld))
                    return self->refuseBodyMemory();
                if (!self->FParser->is_done())
                    return self->readBody();
                self->dispatch();
            });
    }

    void bodyTooSlow(bool wholeBody)
    {
        if (wholeBody)
            return refuse(408, K::BadRequest,
                          "o corpo da requisição não chegou em " +
                              std::to_string(FLimits.bodyTimeout.count()) + " ms");
        refuse(408, K::BadRequest,
               "o cliente ficou " + std::to_string(FLimits.readTimeout.count()) +
                   " s sem enviar o corpo da requisição");
    }

    void dispatch()
    {
        FExchange->req.body = FParser->release().body();
        toWorkers([self = this->shared_from_this()] {
            try {
                self->FOwner.handler.handle(*self->FExchange);
            } catch (...) {
                self->internalError();
            }
            self->answerFromWorker();
        });
    }

    // On the worker that made the answer. While a worker has the exchange the connection has no
    // read, write or timer step of its own out, so the worker may write the answer itself: the
    // client has it without waiting for the connection's thread to be woken. A streamed answer
    // goes on from the same worker (piecesFromWorker). The connection's thread then carries on
    // (what the socket did not take, the log line, the next request). Over TLS the stream
    // encrypts, so the connection's thread writes everything.
    void answerFromWorker()
    {
        if constexpr (kTls) {
            net::post(FStream.get_executor(), [self = this->shared_from_this()] { self->write(); });
        } else if (FExchange->res.stream) {
            composeHead(true);
            piecesFromWorker();
        } else {
            compose();
            const std::size_t sent = sendNow();
            net::post(FStream.get_executor(),
                      [self = this->shared_from_this(), sent] { self->afterSend(sent); });
        }
    }

    // Hands work to the workers, or answers 503 at once when they are saturated.
    void toWorkers(std::function<void()> task)
    {
        if (FOwner.workers.trySubmit(task))
            return;
        refuse(503, K::Unavailable, "o pooler está ocupado; tente de novo em instantes", 1);
    }

    void internalError()
    {
        FExchange->res = {};
        FOwner.handler.refuse(*FExchange, 500, K::Database, "erro interno do pooler", 0);
    }

    void refuse(int status, K kind, const std::string& message, int retryAfter = 0)
    {
        FExchange->res = {};
        FOwner.handler.refuse(*FExchange, status, kind, message, retryAfter);
        write();
    }

    bool keepAlive() const
    {
        const HttpResponse& res = FExchange->res;
        // Unread bytes of a body must not be taken for the next request.
        const bool bodyRead = FParser && FParser->is_header_done() && FParser->is_done();
        return !res.close && bodyRead && FClientKeepAlive && FRequests < FLimits.keepAliveMaxRequests &&
               !FOwner.stopping;
    }

    template <typename Message> void setHead(Message& m, bool keep)
    {
        const HttpResponse& res = FExchange->res;
        m.result(static_cast<unsigned>(res.status));
        m.version(11);
        m.set(http::field::content_type, res.contentType);
        for (const auto& [name, value] : res.headers)
            m.set(name, value);
        m.keep_alive(keep);
    }

    void write()
    {
        if (FExchange->res.stream) {
            ++FRequests;
            FKeep = keepAlive();
            return writeStreamHead();
        }
        compose();
        afterSend(sendNow());
    }

    // The head of a whole answer; head and body then leave in one write (one TCP segment when
    // small), the body without being copied.
    void compose()
    {
        composeHead(false);
        HttpResponse& res = FExchange->res;
        if constexpr (kTls) {
            // The stream encrypts from one buffer: one record for the whole answer.
            FOut += res.body;
            res.body.clear();
        }
    }

    // The head into FOut: with the body's length, or announcing a streamed (chunked) body.
    void composeHead(bool chunked)
    {
        ++FRequests;
        FKeep = keepAlive();
        HttpResponse& res = FExchange->res;
        const auto status = static_cast<unsigned>(res.status);
        FOut.clear();
        FOut += "HTTP/1.1 ";
        FOut += std::to_string(status);
        FOut += ' ';
        const beast::string_view reason = http::obsolete_reason(static_cast<http::status>(status));
        FOut.append(reason.data(), reason.size());
        FOut += "\r\nContent-Type: ";
        appendField(FOut, res.contentType);
        FOut += "\r\n";
        for (const auto& [name, value] : res.headers) {
            appendField(FOut, name);
            FOut += ": ";
            appendField(FOut, value);
            FOut += "\r\n";
        }
        if (chunked) {
            FOut += "Transfer-Encoding: chunked";
        } else {
            FOut += "Content-Length: ";
            FOut += std::to_string(res.body.size());
        }
        FOut += FKeep ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
    }

    std::array<net::const_buffer, 2> answerFrom(std::size_t offset) const
    {
        const std::string& body = FExchange->res.body;
        if (offset < FOut.size())
            return {net::buffer(FOut.data() + offset, FOut.size() - offset), net::buffer(body)};
        offset -= FOut.size();
        return {net::buffer(body.data() + offset, body.size() - offset), net::const_buffer()};
    }
    std::size_t answerSize() const { return FOut.size() + FExchange->res.body.size(); }

    // As much of the answer as the socket takes right now, without waiting; over TLS the stream
    // writes it.
    std::size_t sendNow()
    {
        if constexpr (kTls) {
            return 0;
        } else {
            std::string& body = FExchange->res.body;
            iovec parts[2] = {{FOut.data(), FOut.size()}, {body.data(), body.size()}};
            msghdr message{};
            message.msg_iov = parts;
            message.msg_iovlen = body.empty() ? 1 : 2;
            const ssize_t n = ::sendmsg(FStream.native_handle(), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
            return n > 0 ? static_cast<std::size_t>(n) : 0;
        }
    }

    // What the socket did not take at once is written while the write limit runs.
    void afterSend(std::size_t sent)
    {
        if (sent >= answerSize())
            return finished(true);
        arm(FLimits.writeTimeout);
        net::async_write(FStream, answerFrom(sent),
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                             self->disarm();
                             self->finished(!ec);
                         });
    }

    void writeStreamHead()
    {
        FStreamHead.emplace();
        setHead(*FStreamHead, FKeep);
        FStreamHead->chunked(true);
        FStreamSerializer.emplace(*FStreamHead);
        arm(FLimits.writeTimeout);
        http::async_write_header(FStream, *FStreamSerializer,
                                 [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                                     self->disarm();
                                     if (ec)
                                         return self->finished(false);
                                     self->nextPiece();
                                 });
    }

    // The next piece of a streamed answer is made on a worker (it fetches rows) while the
    // connection's thread only writes.
    void nextPiece()
    {
        if constexpr (!kTls) {
            FOwner.workers.submit([self = this->shared_from_this()] { self->piecesFromWorker(); });
            return;
        }
        FOwner.workers.submit([self = this->shared_from_this()] {
            std::string out;
            bool last = true, good = true;
            try {
                last = self->FExchange->res.stream(out);
            } catch (...) {
                good = false;
            }
            net::post(self->FStream.get_executor(), [self, out = std::move(out), last, good]() mutable {
                if (!good) {
                    // The answer cannot be completed: no final chunk.
                    self->FExchange->logStatus = kLogStreamFailed;
                    return self->finished(false);
                }
                self->writePiece(std::move(out), last);
            });
        });
    }

    // On a worker, which has the exchange and no read, write or timer step of the connection is
    // out: the pieces of a streamed answer (the first time with the head in FOut) go out from here
    // for as long as the socket takes them whole, so a client that keeps up reads the answer
    // without a hand-over between threads per piece. What the socket does not take at once is
    // written by the connection's thread under the write limit, which then asks for the next
    // piece. After kPiecesPerTurn pieces the worker lets queued work go first.
    void piecesFromWorker()
    {
        static constexpr char kCrLf[] = "\r\n";
        static constexpr char kLastChunk[] = "0\r\n\r\n";
        auto later = [this](auto step) {
            net::post(FStream.get_executor(),
                      [self = this->shared_from_this(), step]() mutable { step(*self); });
        };
        for (int turn = 0; turn < kPiecesPerTurn; ++turn) {
            if (FOwner.stopping)
                return later([](Session& s) { s.finished(false); });
            std::string piece;
            bool last = true;
            try {
                last = FExchange->res.stream(piece);
            } catch (...) {
                return later([](Session& s) {
                    s.abandon(kLogStreamFailed, std::move(s.FOut),
                              "erro interno do pooler; a resposta foi interrompida");
                });
            }
            // An empty chunk would end the answer: an empty piece sends nothing unless it is the last.
            char size[24];
            const int sizeLength = std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            std::array<iovec, 5> parts{};
            std::size_t count = 0, total = 0;
            auto add = [&](const char* data, std::size_t length) {
                parts[count++] = {const_cast<char*>(data), length};
                total += length;
            };
            if (!FOut.empty())
                add(FOut.data(), FOut.size());
            if (!piece.empty()) {
                add(size, static_cast<std::size_t>(sizeLength));
                add(piece.data(), piece.size());
                add(kCrLf, 2);
            }
            if (last)
                add(kLastChunk, sizeof kLastChunk - 1);
            if (total == 0)
                continue;
            msghdr message{};
            message.msg_iov = parts.data();
            message.msg_iovlen = count;
            const ssize_t n = ::sendmsg(socket().native_handle(), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return later([](Session& s) { s.finished(false); });
            std::size_t sent = n > 0 ? static_cast<std::size_t>(n) : 0;
            if (sent == total) {
                FOut.clear();
                if (last)
                    return later([](Session& s) { s.finished(true); });
                continue;
            }
            // The rest waits for the socket, on the connection's thread.
            FPiece.clear();
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t length = parts[i].iov_len;
                if (sent >= length) {
                    sent -= length;
                    continue;
                }
                FPiece.append(static_cast<const char*>(parts[i].iov_base) + sent, length - sent);
                sent = 0;
            }
            FOut.clear();
            return later([last](Session& s) { s.writeRest(last); });
        }
        nextPiece();
    }

    void writeRest(bool last)
    {
        arm(FLimits.writeTimeout);
        net::async_write(FStream, net::buffer(FPiece),
                         [self = this->shared_from_this(), last](beast::error_code ec, std::size_t n) {
                             self->disarm();
                             if (ec && self->FTimedOut)
                                 return self->abandon(kLogStreamAbandoned, self->FPiece.substr(n),
                                                      self->abandonMessage());
                             if (ec || last)
                                 return self->finished(!ec);
                             self->nextPiece();
                         });
    }

    std::string abandonMessage() const
    {
        return "o cliente não leu a resposta em " + std::to_string(FLimits.writeTimeout.count()) +
               " s; a resposta foi interrompida";
    }

    // A streamed answer that cannot go on. The log line goes at once, with its own status; then,
    // over plain TCP, the rest of the chunk under way, the piece with the error member and the
    // final chunk go out under one more write limit, so a client that reads again sees an error
    // and not an answer cut mid-row. The connection then closes.
    void abandon(int logStatus, std::string unsent, const std::string& message)
    {
        FExchange->logStatus = logStatus;
        logLine(FOwner.accessLog, *FExchange);
        FLogged = true;
        FKeep = false;
        std::string tail;
        if constexpr (!kTls) {
            try {
                if (FExchange->res.streamAbort)
                    tail = FExchange->res.streamAbort(message);
            } catch (...) {
                return finished(false);
            }
        } else {
            return finished(false);
        }
        FPiece = std::move(unsent);
        if (!tail.empty()) {
            char size[24];
            const int sizeLength = std::snprintf(size, sizeof size, "%zx\r\n", tail.size());
            FPiece.append(size, static_cast<std::size_t>(sizeLength));
            FPiece += tail;
            FPiece += "\r\n";
        }
        FPiece += "0\r\n\r\n";
        arm(FLimits.writeTimeout);
        net::async_write(FStream, net::buffer(FPiece),
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                             self->disarm();
                             self->finished(!ec);
                         });
    }

    void writePiece(std::string out, bool last)
    {
        FPiece = std::move(out);
        if (FPiece.empty()) {
            // An empty chunk would end the answer.
            if (last)
                return writeLastChunk();
            return nextPiece();
        }
        arm(FLimits.writeTimeout);
        net::async_write(FStream, http::make_chunk(net::buffer(FPiece)),
                         [self = this->shared_from_this(), last](beast::error_code ec, std::size_t) {
                             self->disarm();
                             if (ec)
                                 return self->finished(false);
                             if (last)
                                 return self->writeLastChunk();
                             self->nextPiece();
                         });
    }

    void writeLastChunk()
    {
        arm(FLimits.writeTimeout);
        net::async_write(FStream, http::make_chunk_last(),
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                             self->disarm();
                             self->finished(!ec);
                         });
    }

    void finished(bool written)
    {
        if (!written && FExchange->res.stream && !FExchange->logStatus)
            FExchange->logStatus = FTimedOut ? kLogStreamAbandoned : kLogStreamClientGone;
        if (!FLogged)
            logLine(FOwner.accessLog, *FExchange);
        FLogged = false;
        if (FExchange->res.stream)
            dropStream();
        if (FOut.capacity() > kKeptAnswerBytes)
            std::string().swap(FOut); // an answer over TLS may have been big
        FStreamSerializer.reset();
        FStreamHead.reset();
        if (!written)
            return closeNow();
        if (!FKeep)
            return closeGracefully();
        readRequest();
    }

    // What a streamed answer holds (a leased connection, a statement) is released on a worker:
    // that may talk to the database.
    void dropStream()
    {
        FOwner.workers.submit([stream = std::move(FExchange->res.stream)]() mutable { stream = nullptr; });
        FExchange->res.stream = nullptr;
    }

    void closeNow()
    {
        FTimer.cancel(); // the wait holds the connection
        beast::error_code ignored;
        socket().shutdown(tcp::socket::shutdown_both, ignored);
        socket().close(ignored);
    }

    // Our side is done; what the client still sends is read and dropped for a short while, so
    // that it can read the answer before the connection is closed.
    void closeGracefully()
    {
        beast::error_code ignored;
        socket().shutdown(tcp::socket::shutdown_send, ignored);
        FLingerUntil = Clock::now() + kLingerTime;
        arm(kLingerTime);
        drain();
    }

    void drain()
    {
        FBuffer.clear();
        socket().async_read_some(FBuffer.prepare(4096),
                                 [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                                     if (ec || self->FTimedOut || Clock::now() >= self->FLingerUntil) {
                                         self->disarm();
                                         return self->closeNow();
                                     }
                                     self->drain();
                                 });
    }

    HttpListener::Impl& FOwner;
    const ServerLimits& FLimits;
    Stream FStream;
    net::steady_timer FTimer;
    Clock::time_point FDeadline;
    bool FArmed = false;
    bool FTimerWaiting = false;
    bool FTimedOut = false;
    std::string FAddress;
    bool FCounted;
    beast::flat_buffer FBuffer;
    std::optional<http::request_parser<http::string_body>> FParser;
    std::shared_ptr<HttpExchange> FExchange;
    std::size_t FRequests = 0;
    bool FKeep = false;
    bool FClientKeepAlive = false;
    Clock::time_point FBodyDeadline;
    Clock::time_point FLingerUntil;
    std::string FOut; // the head of the answer being written (not streamed); over TLS all of it
    std::optional<http::response<http::empty_body>> FStreamHead;
    std::optional<http::response_serializer<http::empty_body>> FStreamSerializer;
    std::string FPiece;
    bool FLogged = false;      // the access line of the current request went out already
    std::size_t FBodyHeld = 0; // bytes of the current request's body counted in FOwner.bodyBytes
};

} // namespace

void HttpListener::Impl::accept()
{
    acceptor.async_accept(net::make_strand(*ioc), [this](beast::error_code ec, tcp::socket socket) {
        if (stopping || !acceptor.is_open())
            return;
        if (ec) {
            // Out of descriptors: the connection stays queued; pause instead of spinning on it.
            if (ec == net::error::no_descriptors || ec == net::error::no_buffer_space ||
                ec == net::error::no_memory) {
                acceptPause.expires_after(kAcceptPause);
                acceptPause.async_wait([this](beast::error_code) {
                    if (!stopping)
                        accept();
                });
                return;
            }
            return accept();
        }
        onAccepted(std::move(socket));
        accept();
    });
}

void HttpListener::Impl::onAccepted(tcp::socket socket)
{
    beast::error_code ec;
    const auto peer = socket.remote_endpoint(ec);
    if (ec)
        return;
    socket.set_option(tcp::no_delay(true), ec);
    std::string address = peer.address().to_string();
    std::string refusal;
    {
        std::lock_guard lock(mutex);
        std::size_t& mine = perAddress[address];
        if (open >= maxConnections)
            refusal = "o pooler está no limite de " + std::to_string(maxConnections) + " conexões";
        else if (mine >= limits.connectionsPerAddress)
            refusal = "conexões demais deste endereço (limite " +
                      std::to_string(limits.connectionsPerAddress) + ")";
        else {
            ++open;
            ++mine;
        }
        if (mine == 0)
            perAddress.erase(address);
    }
    if (!refusal.empty()) {
        // Over TLS an answer would need a handshake first: the connection is just closed.
        if (tls)
            return;
        std::make_shared<Session<tcp::socket>>(*this, std::move(socket), std::move(address), false)
            ->refuseAtOnce(refusal);
        return;
    }
    if (tls)
        std::make_shared<Session<ssl::stream<tcp::socket>>>(
            *this, ssl::stream<tcp::socket>(std::move(socket), *tls), std::move(address), true)
            ->start();
    else
        std::make_shared<Session<tcp::socket>>(*this, std::move(socket), std::move(address), true)->start();
}

void HttpListener::Impl::release(const std::string& address)
{
    std::lock_guard lock(mutex);
    --open;
    auto it = perAddress.find(address);
    if (it != perAddress.end() && --it->second == 0)
        perAddress.erase(it);
}

HttpListener::HttpListener(const PoolerConfig& config, HttpHandler& handler, unsigned workerThreads)
    : FImpl(std::make_unique<Impl>(config, handler, workerThreads))
{
}

HttpListener::~HttpListener()
{
    stop();
    // Queued work may still post to the connections: it runs before anything goes. The rest goes
    // in the order of Impl's members.
    FImpl->workers.stop();
}

int HttpListener::bind()
{
    Impl& d = *FImpl;
    if (!d.config.tlsCertificate.empty()) {
        try {
            d.tls.emplace(ssl::context::tls_server);
            d.tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                               ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 |
                               ssl::context::single_dh_use);
            d.tls->use_certificate_chain_file(d.config.tlsCertificate.string());
            d.tls->use_private_key_file(d.config.tlsKey.string(), ssl::context::pem);
        } catch (const std::exception& e) {
            std::cerr << "tervalis-pooler: certificado ou chave TLS inválidos: " << e.what() << std::endl;
            return -1;
        }
    }
    beast::error_code ec;
    const auto address = net::ip::make_address(d.config.listenAddress, ec);
    if (ec)
        return -1;
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(d.config.port));
    d.acceptor.open(endpoint.protocol(), ec);
    if (!ec)
        d.acceptor.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec)
        d.acceptor.bind(endpoint, ec);
    if (!ec)
        d.acceptor.listen(kListenBacklog, ec);
    if (ec) {
        d.acceptor.close(ec);
        return -1;
    }
    // Every connection takes a descriptor: the cap stays below what the process may open.
    rlimit rl{};
    std::size_t cap = d.limits.maxConnections;
    if (getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) {
        std::size_t reserved = kReservedFiles;
        for (const auto& p : d.config.poolers)
            reserved += 2 * p.poolSize;
        const auto files = static_cast<std::size_t>(rl.rlim_cur);
        cap = std::min(cap, files > reserved + 16 ? files - reserved : 16);
    }
    d.maxConnections = cap;
    return d.acceptor.local_endpoint().port();
}

void HttpListener::run()
{
    Impl& d = *FImpl;
    d.accept();
    std::vector<std::thread> extra;
    for (unsigned i = 1; i < d.limits.ioThreads; ++i)
        extra.emplace_back([&d] { d.ioc->run(); });
    d.ioc->run();
    for (auto& t : extra)
        t.join();
}

void HttpListener::stop()
{
    Impl& d = *FImpl;
    d.stopping = true;
    if (d.ioc)
        d.ioc->stop();
}

} // namespace tervalis::server
