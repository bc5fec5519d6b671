#include "http/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "http/AdminRoutes.h"
#include "http/Authenticator.h"
#include "pool/BatchRunner.h"
#include "pool/ChangeApplier.h"
#include "pool/NamedPooler.h"
#include "pool/PoolerError.h"
#include "pool/QueryCursor.h"
#include "pool/TransactionRegistry.h"
#include "protocol/Codec.h"
#include "protocol/GzipStream.h"
#include "protocol/ResultWriter.h"
#include "protocol/TextEncoding.h"

namespace tervalis::server {

namespace {

using K = PoolerError::Kind;
using protocol::TextEncoding;
using Clock = std::chrono::steady_clock;

// Connections the kernel keeps waiting for accept().
constexpr int kListenBacklog = 1024;

// Rows go out in pieces of about this size: the pooler's memory per streamed answer.
constexpr std::size_t kChunkBytes = 64 * 1024;

// What the pooler knows of the request a server thread is handling; httplib runs the pre-routing
// step, the handler and the logger of one request on the same thread.
struct RequestState
{
    Clock::time_point start;
    bool routed = false;        // reached our pre-routing step (so `start` is its own)
    bool authenticated = false; // credentials checked from the headers already
    bool closeAfter = false;    // the body was not (fully) read: the connection must not be reused
    std::string identity;
};
thread_local RequestState tRequest;

std::string headerParam(const std::string& header, const std::string& name)
{
    auto pos = header.find(name + "=");
    if (pos == std::string::npos)
        return {};
    pos += name.size() + 1;
    auto end = header.find_first_of(";, ", pos);
    std::string v = header.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    return v;
}

TextEncoding requestEncoding(const httplib::Request& req)
{
    const std::string cs = headerParam(req.get_header_value("Content-Type"), "charset");
    auto e = protocol::encodingFromCharset(cs);
    if (!e)
        throw PoolerError(K::BadRequest, "codificação de texto não suportada: " + cs);
    return *e;
}

// The first charset of Accept-Charset this pooler knows; UTF-8 otherwise.
TextEncoding responseEncoding(const httplib::Request& req)
{
    const std::string h = req.get_header_value("Accept-Charset");
    std::size_t start = 0;
    while (start < h.size()) {
        auto end = h.find(',', start);
        if (end == std::string::npos)
            end = h.size();
        std::string item = h.substr(start, end - start);
        item = item.substr(0, item.find(';'));
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (auto e = protocol::encodingFromCharset(item); e && !item.empty())
            return *e;
        start = end + 1;
    }
    return TextEncoding::Utf8;
}

// ASCII JSON is UTF-8 JSON too; only Latin-1 names its charset.
std::string contentType(TextEncoding e)
{
    if (e != TextEncoding::Latin1)
        return "application/json";
    return std::string("application/json; charset=") + protocol::charsetName(e);
}

// httplib compresses "application/json" itself; a Latin-1 answer is compressed here.
bool gzipHere(const httplib::Request& req, TextEncoding e)
{
    return e == TextEncoding::Latin1 &&
           req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

void reply(const httplib::Request& req, httplib::Response& res, int status, const std::string& utf8Json)
{
    const TextEncoding e = responseEncoding(req);
    res.status = status;
    std::string body = protocol::fromUtf8(utf8Json, e);
    if (gzipHere(req, e)) {
        body = protocol::GzipStream().add(body, true);
        res.set_header("Content-Encoding", "gzip");
    }
    if (!tRequest.closeAfter) {
        res.set_content(body, contentType(e));
        return;
    }
    // Bytes of the body are still unread: they must not be taken for the next request. httplib
    // closes the connection when a content provider fails, so the answer goes out whole and the
    // provider then reports a failure.
    res.set_header("Connection", "close");
    auto shared = std::make_shared<std::string>(std::move(body));
    res.set_content_provider(shared->size(), contentType(e),
                             [shared](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 sink.write(shared->data() + offset, shared->size() - offset);
                                 return false;
                             });
}

// `status` 0: the kind's own status.
void replyError(const httplib::Request& req, httplib::Response& res, const protocol::ErrorReply& error,
                const std::string& challenge, int retryAfter = 0, int status = 0)
{
    if (error.kind == K::Auth && !challenge.empty())
        res.set_header("WWW-Authenticate", challenge);
    if (retryAfter > 0)
        res.set_header("Retry-After", std::to_string(retryAfter));
    reply(req, res, status ? status : protocol::httpStatus(error.kind), protocol::toJson(error));
}

// A refusal at the HTTP level that has its own status beside the protocol's kind.
struct HttpRefusal : PoolerError
{
    HttpRefusal(int status, Kind kind, const std::string& message)
        : PoolerError(kind, message), status(status)
    {
    }
    int status;
};

// A limit was passed: the message names which.
[[noreturn]] void overLimit(const std::string& what, std::size_t limit)
{
    throw PoolerError(K::OverLimit, what + " passa do limite de " + std::to_string(limit) + " bytes");
}

// A streamed query: the connection stays leased until the last row went out.
struct QueryStream
{
    Lease lease;
    std::unique_ptr<QueryCursor> cursor;
    std::unique_ptr<protocol::ResultWriter> writer;
    std::string buffer;
    TextEncoding encoding = TextEncoding::Utf8;
    bool ended = false;
    std::optional<protocol::ErrorReply> error;
    std::unique_ptr<protocol::GzipStream> gzip;

    // Writes rows until the buffer holds a chunk or the rows end (then closes the answer).
    void fill()
    {
        try {
            const std::size_t n = cursor->columns().size();
            while (buffer.size() < kChunkBytes) {
                if (!cursor->fetch()) {
                    writer->end(buffer);
                    ended = true;
                    return;
                }
                writer->beginRow(buffer);
                for (std::size_t i = 0; i < n; ++i) {
                    if (cursor->isNull(i))
                        writer->nullCell(buffer);
                    else
                        writer->cell(buffer, cursor->cell(i), cursor->isBlob(i));
                }
                writer->endRow(buffer);
            }
        } catch (const PoolerError& e) {
            error = e.reply();
            writer->end(buffer, std::nullopt, &*error);
            ended = true;
        }
    }
};

} // namespace

HttpServer::HttpServer(const PoolerConfig& config, std::vector<std::unique_ptr<NamedPooler>>& poolers)
    : FConfig(config), FAuth(std::make_unique<Authenticator>(config.auth)),
      FTransactions(std::make_unique<TransactionRegistry>())
{
    for (auto& p : poolers) {
        FPoolers[p->name()] = p.get();
        FNames.push_back(p->name());
    }
    if (!config.tlsCertificate.empty())
        FServer = std::make_unique<httplib::SSLServer>(config.tlsCertificate.c_str(), config.tlsKey.c_str());
    else
        FServer = std::make_unique<httplib::Server>();
    const unsigned threads = config.threads;
    const ServerLimits& limits = config.limits;
    FServer->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Each open connection holds one of the threads while it lives: keep idle and slow ones short.
    FServer->set_keep_alive_max_count(limits.keepAliveMaxRequests);
    FServer->set_keep_alive_timeout(static_cast<time_t>(limits.keepAliveTimeout.count()));
    FServer->set_read_timeout(static_cast<time_t>(limits.readTimeout.count()));
    FServer->set_write_timeout(static_cast<time_t>(limits.writeTimeout.count()));
    FServer->set_tcp_nodelay(true);
    FServer->set_payload_max_length(limits.bodyMaxBytes);
    FServer->set_socket_options([this](int fd) {
        httplib::default_socket_options(fd);
        FListenFd = fd;
    });
    // Runs once the headers are in and before any of the body is read.
    FServer->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        tRequest = {};
        tRequest.start = Clock::now();
        tRequest.routed = true;
        try {
            admit(req, res);
        } catch (...) {
            tRequest.closeAfter = hasBody(req);
            fail(req, res, std::current_exception());
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Refusals httplib makes itself (malformed request, URI too long, ...) answer in the
    // protocol's JSON too.
    FServer->set_error_handler(
        httplib::Server::HandlerWithResponse([this](const httplib::Request& req, httplib::Response& res) {
            if (!res.body.empty() || res.content_provider_)
                return httplib::Server::HandlerResponse::Unhandled;
            protocol::ErrorReply error{K::BadRequest, "requisição HTTP inválida", {}, 0};
            switch (res.status) {
            case 404:
                error = {K::NotFound, "caminho desconhecido", {}, 0};
                break;
            case 413:
                error = {K::OverLimit, "corpo da requisição grande demais", {}, 0};
                break;
            case 414:
                error = {K::OverLimit,
                         "endereço da requisição (URI) passa do limite de " +
                             std::to_string(CPPHTTPLIB_REQUEST_URI_MAX_LENGTH) + " bytes",
                         {},
                         0};
                break;
            case 415:
                error = {K::BadRequest, "codificação do corpo não suportada", {}, 0};
                break;
            case 500:
                error = {K::Database, "erro interno do pooler", {}, 0};
                break;
            default:
                break;
            }
            tRequest.closeAfter = false;
            replyError(req, res, error, FAuth->challenge(), 0, res.status);
            return httplib::Server::HandlerResponse::Handled;
        }));
    // One line per request; never headers, bodies or parameters (they may carry secrets). A
    // request refused before routing has no start time of its own: its time is shown as "-".
    FServer->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        char line[512];
        int n;
        if (tRequest.routed) {
            const auto us =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - tRequest.start).count();
            n = std::snprintf(line, sizeof line, "%.16s %.300s %d %lldus\n", req.method.c_str(),
                              req.path.c_str(), res.status, static_cast<long long>(us));
        } else {
            n = std::snprintf(line, sizeof line, "%.16s %.300s %d -\n", req.method.c_str(), req.path.c_str(),
                              res.status);
        }
        if (n > 0)
            std::fwrite(line, 1, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line - 1), stderr);
        tRequest = {};
    });
    routes();
}

HttpServer::~HttpServer()
{
    stop();
    FTransactions.reset();
}

int HttpServer::bind()
{
    const int port = FConfig.port == 0
                         ? FServer->bind_to_any_port(FConfig.listenAddress)
                         : (FServer->bind_to_port(FConfig.listenAddress, FConfig.port) ? FConfig.port : -1);
    // httplib listens with a backlog of 5: a burst of new clients would overflow it and see
    // their connections reset. Listening again only enlarges the queue.
    if (port >= 0 && FListenFd >= 0)
        ::listen(FListenFd, kListenBacklog);
    return port;
}

void HttpServer::run()
{
    FServer->listen_after_bind();
}

void HttpServer::stop()
{
    if (FServer)
        FServer->stop();
}

NamedPooler& HttpServer::pooler(const std::string& name)
{
    if (name.empty() && FPoolers.size() == 1)
        return *FPoolers.begin()->second;
    auto it = FPoolers.find(name);
    if (it == FPoolers.end())
        throw PoolerError(K::NotFound, "pooler desconhecido: " + name);
    return *it->second;
}

namespace {

struct Route
{
    const char* path;
    bool get;       // GET allowed beside POST
    bool needsAuth; // the token endpoint is how a bearer client gets its credentials
};

const std::array<Route, 11> kRoutes{{{protocol::path::kPoolers, true, true},
                                     {kStatusPath, true, true},
                                     {kAdminBackupPath, false, true},
                                     {protocol::path::kToken, false, false},
                                     {protocol::path::kQuery, false, true},
                                     {protocol::path::kExecute, false, true},
                                     {protocol::path::kApply, false, true},
                                     {protocol::path::kBatch, false, true},
                                     {protocol::path::kBegin, false, true},
                                     {protocol::path::kCommit, false, true},
                                     {protocol::path::kRollback, false, true}}};

bool isChunked(const httplib::Request& req)
{
    return req.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos;
}

// httplib adds the peer's and our own address to the headers; they are not the client's.
bool addedByServer(const std::string& name)
{
    return name.rfind("REMOTE_", 0) == 0 || name.rfind("LOCAL_", 0) == 0;
}

} // namespace

bool HttpServer::hasBody(const httplib::Request& req)
{
    return isChunked(req) || req.get_header_value<std::uint64_t>("Content-Length") > 0;
}

void HttpServer::admit(const httplib::Request& req, httplib::Response& res)
{
    const ServerLimits& limits = FConfig.limits;
    std::size_t count = 0, bytes = 0;
    for (const auto& [name, value] : req.headers) {
        if (addedByServer(name))
            continue;
        ++count;
        bytes += name.size() + value.size() + 4;
    }
    if (count > limits.headerMaxCount)
        throw PoolerError(K::OverLimit, "cabeçalhos: " + std::to_string(count) + " passam do limite de " +
                                            std::to_string(limits.headerMaxCount));
    if (bytes > limits.headerMaxBytes)
        overLimit("cabeçalhos", limits.headerMaxBytes);

    const Route* route = nullptr;
    for (const auto& r : kRoutes)
        if (req.path == r.path)
            route = &r;
    if (!route)
        throw HttpRefusal(404, K::NotFound, "caminho desconhecido");
    if (req.method != "POST" && !(route->get && req.method == "GET")) {
        res.set_header("Allow", route->get ? "GET, POST" : "POST");
        throw HttpRefusal(405, K::BadRequest,
                          "método " + req.method.substr(0, 16) + " não permitido em " + route->path);
    }
    if (req.method == "POST" && !isChunked(req) && !req.has_header("Content-Length"))
        throw HttpRefusal(411, K::BadRequest, "falta o tamanho do corpo (Content-Length)");
    if (req.get_header_value<std::uint64_t>("Content-Length") > limits.bodyMaxBytes)
        overLimit("corpo da requisição", limits.bodyMaxBytes);
    const std::string encoding = req.get_header_value("Content-Encoding");
    if (!encoding.empty() && encoding != "gzip" && encoding != "identity")
        throw HttpRefusal(415, K::BadRequest,
                          "codificação do corpo não suportada: " + encoding.substr(0, 40));

    // Credentials before any of the body is read; only a static token sent inside the body has
    // to wait for it.
    if (route->needsAuth && (FAuth->mode() != AuthMode::Token || req.has_header("Authorization")))
        authenticate(req, std::nullopt);
}

const std::string& HttpServer::authenticate(const httplib::Request& req,
                                            const std::optional<std::string>& fieldToken)
{
    if (!tRequest.authenticated) {
        tRequest.identity = FAuth->check(req.get_header_value("Authorization"), fieldToken, req.remote_addr);
        tRequest.authenticated = true;
    }
    return tRequest.identity;
}

std::string HttpServer::readBody(const httplib::Request& req, const httplib::ContentReader& reader)
{
    const std::size_t max = FConfig.limits.bodyMaxBytes;
    const auto deadline = tRequest.start + FConfig.limits.bodyTimeout;
    enum class Stop { None, TooBig, TooSlow } stop = Stop::None;
    std::string raw;
    // httplib hands the body over decompressed and without chunk framing, piece by piece: the
    // limit holds however the body arrives.
    const bool ok = reader([&](const char* data, std::size_t n) {
        if (raw.size() + n > max)
            stop = Stop::TooBig;
        else if (Clock::now() > deadline)
            stop = Stop::TooSlow;
        if (stop != Stop::None)
            return false;
        raw.append(data, n);
        return true;
    });
    if (!ok || stop != Stop::None) {
        tRequest.closeAfter = true;
        if (stop == Stop::TooBig)
            overLimit("corpo da requisição (descompactado)", max);
        if (stop == Stop::TooSlow)
            throw HttpRefusal(408, K::BadRequest,
                              "o corpo da requisição não chegou em " +
                                  std::to_string(FConfig.limits.bodyTimeout.count()) + " ms");
        throw PoolerError(K::BadRequest, "corpo da requisição ilegível (gzip inválido ou incompleto)");
    }
    return protocol::toUtf8(raw, requestEncoding(req));
}

void HttpServer::checkSql(const std::string& sql) const
{
    if (sql.size() > FConfig.limits.sqlMaxBytes)
        overLimit("texto SQL", FConfig.limits.sqlMaxBytes);
}

void HttpServer::fail(const httplib::Request& req, httplib::Response& res, std::exception_ptr error)
{
    const std::string challenge = FAuth->challenge();
    try {
        std::rethrow_exception(error);
    } catch (const HttpRefusal& e) {
        replyError(req, res, e.reply(), challenge, e.retryAfter(), e.status);
    } catch (const PoolerError& e) {
        replyError(req, res, e.reply(), challenge, e.retryAfter());
    } catch (const protocol::ProtocolError& e) {
        replyError(req, res, {K::BadRequest, e.what(), {}, 0}, challenge);
    } catch (const std::exception& e) {
        replyError(req, res, {K::Database, e.what(), {}, 0}, challenge);
    }
}

void HttpServer::routes()
{
    using namespace protocol;
    using Fn = void (HttpServer::*)(const httplib::Request&, httplib::Response&, const std::string&);
    auto post = [this](const char* path, Fn fn) {
        FServer->Post(path, [this, fn](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
            try {
                (this->*fn)(req, res, readBody(req, reader));
            } catch (...) {
                fail(req, res, std::current_exception());
            }
        });
    };
    FServer->Get(path::kPoolers, [this](const httplib::Request& req, httplib::Response& res) {
        try {
            poolerList(req, res, {});
        } catch (...) {
            fail(req, res, std::current_exception());
        }
    });
    post(path::kPoolers, &HttpServer::poolerList);
    post(path::kToken, &HttpServer::token);
    post(path::kQuery, &HttpServer::query);
    post(path::kExecute, &HttpServer::execute);
    post(path::kApply, &HttpServer::apply);
    post(path::kBatch, &HttpServer::batch);
    post(path::kBegin, &HttpServer::begin);
    post(path::kCommit, &HttpServer::commit);
    post(path::kRollback, &HttpServer::rollback);
    addAdminRoutes(*FServer, *FAuth, FPoolers);
}

void HttpServer::poolerList(const httplib::Request& req, httplib::Response& res, const std::string& body)
{
    std::optional<std::string> field;
    if (!body.empty())
        field = protocol::parseTransactionRequest(body).token;
    authenticate(req, field);
    reply(req, res, 200, protocol::toJson(protocol::PoolerList{FNames}));
}

void HttpServer::token(const httplib::Request& req, httplib::Response& res, const std::string& body)
{
    const auto r = protocol::parseTokenRequest(body);
    reply(req, res, 200, protocol::toJson(FAuth->issueToken(r.key, req.remote_addr)));
}

void HttpServer::query(const httplib::Request& req, httplib::Response& res, const std::string& body)
{
    const auto r = protocol::parseStatementRequest(body);
    authenticate(req, r.token);
    checkSql(r.sql);
    if (r.handle) {
        protocol::QueryResult result;
        result.handle = FTransactions->use(*r.handle, [&](DbConnection& conn, NamedPooler& p) {
            result = runQuery(conn, r.sql, r.params, p.settings().maxRows);
        });
        reply(req, res, 200, protocol::toJson(result));
        return;
    }
    NamedPooler& p = pooler(r.pooler);
    auto s = std::make_shared<QueryStream>();
    s->lease = p.pool().acquire();
    s->cursor = std::make_unique<QueryCursor>(*s->lease, r.sql, r.params, p.settings().maxRows);
    s->writer = std::make_unique<protocol::ResultWriter>(s->cursor->columns());
    s->encoding = responseEncoding(req);
    s->writer->begin(s->buffer);
    if (s->cursor->hasResult())
        s->buffer.reserve(kChunkBytes + 4096);
    s->fill();
    if (s->ended) {
        // Small answer: whole, with its true status.
        if (s->error)
            throw PoolerError(s->error->kind, s->error->message, s->error->code);
        reply(req, res, 200, s->buffer);
        return;
    }
    if (gzipHere(req, s->encoding)) {
        s->gzip = std::make_unique<protocol::GzipStream>();
        res.set_header("Content-Encoding", "gzip");
    }
    res.set_chunked_content_provider(
        contentType(s->encoding),
        [s](std::size_t, httplib::DataSink& sink) {
            if (s->encoding == TextEncoding::Utf8 && !s->gzip) {
                // Common path: the buffer goes out as it is and is refilled in place (no new allocation).
                if (!s->buffer.empty() && !sink.write(s->buffer.data(), s->buffer.size()))
                    return false;
                s->buffer.clear();
            } else if (!s->buffer.empty() || (s->ended && s->gzip)) {
                std::string out = protocol::fromUtf8(s->buffer, s->encoding);
                if (s->gzip)
                    out = s->gzip->add(out, s->ended);
                s->buffer.clear();
                // The compressor may hold everything back for now; an empty chunk would end the answer.
                if (!out.empty() && !sink.write(out.data(), out.size()))
                    return false;
            }
            if (s->ended) {
                sink.done();
                return true;
            }
            s->fill();
            return true;
        },
        [s](bool) {
            // Free the statement before the connection goes back to the pool.
            s->cursor.reset();
            s->lease = Lease();
        });
}

void HttpServer::execute(const httplib::Request& req, httplib::Response& res, const std::string& body)
{
    const auto r = protocol::parseStatementRequest(body);
    authenticate(req, r.token);
    checkSql(r.sql);
    protocol::ExecuteResult result;
    if (r.handle) {
        result.handle = FTransactions->use(*r.handle, [&](DbConnection& conn, NamedPooler&) {
            const auto h = result.handle;
            result = runExecute(conn, r.sql, r.params);
            result.handle = h;
        });
    } else {
        Lease lease = pooler(r.pooler).pool().acquire();
        result = runExecute(*lease, r.sql, r.params);
    }
    reply(req, res, 200, protocol::toJson(result));
}

void HttpServer::apply(const httplib::Request& req, httplib::Response& res, const std::string& body)
{
    const auto r = protocol::parseApplyRequest(body);
    authenticate(req, r.token);
    protocol::ApplyResult result;
    if (r.handle) {
        auto handle = FTransactions->use(
            *r.handle, [&](DbConnection& conn, NamedPooler&) { result = ChangeApplier(conn).apply(r); });
        result.handle = handle;
    } else {
        Lease lease = pooler(r.pooler).pool().acquire();
        lease->run("START TRANSACTION");
        try {
            result = ChangeApplier(*lease).apply(r);
            lease->run("COMMIT");
        } catch (...) {
            try {
                lease->run("ROLLBACK");
            } catch (...) {
            }
            lease.needsReset();
            throw;
        }
    }
    reply(req, res, 200, protocol::toJson(result));
}

void HttpServer::batch(const httplib::Request& req, httplib::Response& res, const std::string& body)
{
    const auto r = protocol::parseBatchRequest(body);
    authenticate(req, r.token);
    if (r.handle)
        throw PoolerError(K::BadRequest, "um lote já é uma transação; não use identificador de transação");
    NamedPooler& p = pooler(r.pooler);
    const PoolerSettings& settings = p.settings();
    if (r.steps.size() > settings.batchMaxSteps)
        throw PoolerError(K::OverLimit, "lote com " + std::to_string(r.steps.size()) +
                                            " passos passa do limite de " +
                                            std::to_string(settings.batchMaxSteps));
    for (const auto& s : r.steps)
        checkSql(s.sql);
    // Run (and retried when safe) in pool/BatchRunner.
    const protocol::BatchResult result = runBatch(p, r.steps);
    reply(req, res, 200, protocol::toJson(result));
}

void HttpServer::begin(const httplib::Request& req, httplib::Response& res, const std::string& body)
{
    const auto r = protocol::parseTransactionRequest(body);
    const std::string identity = authenticate(req, r.token);
    const std::string handle = FTransactions->begin(pooler(r.pooler), identity, req.remote_addr);
    reply(req, res, 200, protocol::toJson(protocol::TransactionResult{handle}));
}

void HttpServer::commit(const httplib::Request& req, httplib::Response& res, const std::string& body)
{
    finish(req, res, body, true);
}

void HttpServer::rollback(const httplib::Request& req, httplib::Response& res, const std::string& body)
{
    finish(req, res, body, false);
}

void HttpServer::finish(const httplib::Request& req, httplib::Response& res, const std::string& body,
                        bool commit)
{
    const auto r = protocol::parseTransactionRequest(body);
    authenticate(req, r.token);
    if (!r.handle)
        throw PoolerError(K::BadRequest, "falta o identificador da transação (handle)");
    if (commit)
        FTransactions->commit(*r.handle);
    else
        FTransactions->rollback(*r.handle);
    reply(req, res, 200, protocol::toJson(protocol::TransactionResult{}));
}

} // namespace tervalis::server
