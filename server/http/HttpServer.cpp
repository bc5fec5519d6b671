/*
 * Routes the pooler's HTTP requests. admit() runs first, before the body is read: it checks the
 * header limits, the route, the method, the body framing and the body encoding, and it
 * authenticates from the headers. handle() then decodes the body (gunzip, then the declared
 * charset to UTF-8) and dispatches by path to a member route. Routes run statements either on a
 * pooled connection leased for the request or inside a registered transaction, and answer in JSON
 * in the client's charset or in binary rows, gzipped when the client accepts it. Queries outside a
 * transaction stream in pieces through QueryStream, and writes go through once() so that a
 * repeated idempotency key replays its stored answer. Every exception ends in fail(), which turns
 * it into an error status and body.
 */
#include "http/HttpServer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "http/AdminRoutes.h"
#include "http/Authenticator.h"
#include "http/IdempotencyStore.h"
#include "managed/BackupService.h"
#include "pool/BatchRunner.h"
#include "pool/ChangeApplier.h"
#include "pool/NamedPooler.h"
#include "pool/PoolerError.h"
#include "pool/QueryCursor.h"
#include "pool/TransactionRegistry.h"
#include "protocol/Codec.h"
#include "protocol/GzipStream.h"
#include "protocol/ResultWriter.h"
#include "protocol/RowEncoding.h"
#include "protocol/TextEncoding.h"

namespace tervalis::server {

namespace {

using K = PoolerError::Kind;
using protocol::TextEncoding;
using Clock = std::chrono::steady_clock;

// Rows go out in pieces of about this size: the pooler's memory per streamed answer.
constexpr std::size_t kChunkBytes = 64 * 1024;

// Returns the value of `name=` found anywhere in the header, up to the next ';', ',' or space,
// with surrounding double quotes removed; `application/json; charset="ISO-8859-1"` gives
// ISO-8859-1, and a header without the parameter gives an empty string.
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

TextEncoding requestEncoding(const HttpRequest& req)
{
    const std::string cs = headerParam(req.header("Content-Type"), "charset");
    auto e = protocol::encodingFromCharset(cs);
    // An unknown charset refuses the request as BadRequest instead of guessing a decoding.
    if (!e)
        throw PoolerError(K::BadRequest, "codificação de texto não suportada: " + cs);
    return *e;
}

// The first charset of Accept-Charset this pooler knows; UTF-8 otherwise.
TextEncoding responseEncoding(const HttpRequest& req)
{
    const std::string h = req.header("Accept-Charset");
    // Each comma-separated item loses its `;q=` part and surrounding spaces before lookup, so
    // "latin1;q=0.9, utf-8" tries latin1 first; quality values are not weighed, only order counts.
    std::size_t start = 0;
    while (start < h.size()) {
        auto end = h.find(',', start);
        if (end == std::string::npos)
            end = h.size();
        std::string item = h.substr(start, end - start);
        item = item.substr(0, item.find(';'));
        // An item of only spaces is erased whole here and then skipped as empty.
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

bool acceptsGzip(const HttpRequest& req)
{
    // A plain substring test: any mention of gzip in Accept-Encoding counts as acceptance.
    return req.header("Accept-Encoding").find("gzip") != std::string::npos;
}

// A whole answer, compressed when the client takes gzip.
void replyBody(HttpExchange& ex, int status, std::string contentType, std::string body)
{
    HttpResponse& res = ex.res;
    res.status = status;
    res.contentType = std::move(contentType);
    res.body = std::move(body);
    if (acceptsGzip(ex.req)) {
        // The whole body is compressed in one call marked as the last piece, so the gzip stream is
        // closed.
        res.body = protocol::GzipStream().add(res.body, true);
        res.setHeader("Content-Encoding", "gzip");
    }
}

void reply(HttpExchange& ex, int status, const std::string& utf8Json)
{
    // reply takes UTF-8 JSON and re-encodes it for the client's charset; replyBody sends its bytes
    // as given.
    const TextEncoding e = responseEncoding(ex.req);
    replyBody(ex, status, contentType(e), protocol::fromUtf8(utf8Json, e));
}

// `status` 0: the kind's own status.
void replyError(HttpExchange& ex, const protocol::ErrorReply& error, const std::string& challenge,
                int retryAfter = 0, int status = 0)
{
    // The challenge header goes only on authentication errors, and Retry-After only when a
    // positive delay is given.
    if (error.kind == K::Auth && !challenge.empty())
        ex.res.setHeader("WWW-Authenticate", challenge);
    if (retryAfter > 0)
        ex.res.setHeader("Retry-After", std::to_string(retryAfter));
    reply(ex, status ? status : protocol::httpStatus(error.kind), protocol::toJson(error));
}

// A refusal at the HTTP level that has its own status beside the protocol's kind.
struct HttpRefusal : PoolerError
{
    // Derives from PoolerError, so fail() catches it before the PoolerError handler; in the other
    // order the status would be lost.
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

// A gzip body, expanded no further than `max` bytes however small it came.
std::string gunzip(const std::string& packed, std::size_t max)
{
    z_stream z{};
    // 16 + MAX_WBITS makes zlib expect a gzip header and trailer rather than raw zlib data.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        throw PoolerError(K::Database, "gzip indisponível");
    // The guard calls inflateEnd on every way out, the throws below included.
    struct End
    {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{z};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    // Output comes 64 KiB at a time so the limit is checked before anything past it is kept.
    std::array<char, 64 * 1024> buf;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(buf.data());
        z.avail_out = static_cast<uInt>(buf.size());
        const int rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = buf.size() - z.avail_out;
        // Checked before appending, so `out` never exceeds `max`: with max 1000 and 900 bytes
        // held, a step producing 200 more throws.
        if (out.size() + produced > max)
            overLimit("corpo da requisição (descompactado)", max);
        out.append(buf.data(), produced);
        if (rc == Z_STREAM_END)
            return out;
        // A zlib error, or input used up with nothing produced and no stream end (a truncated
        // body), is a bad request.
        if (rc != Z_OK || (z.avail_in == 0 && produced == 0))
            throw PoolerError(K::BadRequest, "corpo da requisição ilegível (gzip inválido ou incompleto)");
    }
}

// Binary rows when the client lists them in Accept (their text is UTF-8 whatever Accept-Charset
// says); JSON otherwise, and for every error before the rows begin.
protocol::RowFormat rowFormat(const HttpRequest& req)
{
    return protocol::acceptsRows(req.header("Accept")) ? protocol::RowFormat::Binary
                                                       : protocol::RowFormat::Json;
}

// A whole query answer (small, or buffered inside a transaction) in the form asked for.
void replyResult(HttpExchange& ex, protocol::RowFormat format, std::string body)
{
    // JSON goes through reply for the client's charset; binary rows are sent as they are; both are
    // gzipped when accepted.
    if (format == protocol::RowFormat::Json)
        reply(ex, 200, body);
    else
        replyBody(ex, 200, std::string(protocol::kRowsMediaType), std::move(body));
}

// A streamed query: the connection stays leased until the last row went out.
struct QueryStream
{
    Lease lease;
    // Members are destroyed in reverse order, so the cursor and its statement go before the lease
    // gives the connection back.
    std::unique_ptr<QueryCursor> cursor;
    std::unique_ptr<protocol::ResultWriter> writer;
    // UTF-8 output not yet handed to the transport: fill() adds to it and next() empties it.
    std::string buffer;
    TextEncoding encoding = TextEncoding::Utf8;
    // Set once the writer has closed the answer, normally or with an error; nothing is fetched
    // after that.
    bool ended = false;
    std::optional<protocol::ErrorReply> error;
    // Present only when the client accepts gzip; one stream spans every piece of the answer.
    std::unique_ptr<protocol::GzipStream> gzip;

    // Writes rows until the buffer holds a chunk or the rows end (then closes the answer).
    void fill()
    {
        try {
            const std::size_t n = cursor->columns().size();
            // A row is written whole, so a piece can pass kChunkBytes by up to one row; query()
            // reserves kChunkBytes + 4096 for that.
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
        } catch (const std::exception& e) {
            error =
                protocol::ErrorReply{K::Database, std::string("erro interno do pooler: ") + e.what(), {}, 0};
            writer->end(buffer, std::nullopt, &*error);
            ended = true;
        }
    }

    // The last piece of an answer given up on: the error member after the rows sent so far.
    std::string abort(const std::string& message)
    {
        // An answer that is already closed needs nothing more, and the transport gets an empty
        // string.
        if (ended)
            return {};
        error = protocol::ErrorReply{K::Unavailable, message, {}, 0};
        // Rows filled but not yet sent are dropped, so the error follows directly what the client
        // already has.
        buffer.clear();
        writer->end(buffer, std::nullopt, &*error);
        ended = true;
        std::string out;
        // next() applies charset and gzip, and closes the gzip stream since ended is now true.
        next(out);
        return out;
    }

    // The next piece of the answer, encoded; true once it is the last.
    bool next(std::string& out)
    {
        // Fetches only when the previous piece was handed out; after the end it only flushes what
        // is left.
        if (!ended && buffer.empty())
            fill();
        // UTF-8 without gzip needs no conversion, so the buffer is swapped out without a copy.
        if (encoding == TextEncoding::Utf8 && !gzip)
            out.swap(buffer);
        else if (!buffer.empty() || (ended && gzip)) {
            out = protocol::fromUtf8(buffer, encoding);
            if (gzip)
                out = gzip->add(out, ended);
        }
        buffer.clear();
        return ended;
    }
};

// A transaction that must not commit; one the registry has ended already needs nothing more.
void rollbackQuietly(TransactionRegistry& registry, const std::string& handle)
{
    try {
        // Every exception from rollback is swallowed, so the caller's own answer or error still
        // goes out.
        registry.rollback(handle);
    } catch (...) {
    }
}

// Inside a transaction the key goes on its COMMIT: a statement's own outcome is not final there.
void noKeyInTransaction(const HttpRequest& req, const std::optional<std::string>& handle)
{
    // Applies only when both a transaction handle and the idempotency header are present;
    // standalone writes may carry the key.
    if (handle && req.hasHeader(protocol::kIdempotencyKeyHeader))
        throw PoolerError(K::BadRequest, "dentro de uma transação a chave de idempotência vai no commit");
}

// One served path: whether GET is accepted beside POST, and whether admit() checks credentials
// from the headers.
struct Route
{
    const char* path;
    bool get;       // GET allowed beside POST
    bool needsAuth; // the token endpoint is how a bearer client gets its credentials
};

} // namespace

// Poolers are indexed by name for lookup, and their names are kept in the given order for the
// pooler list.
HttpServer::HttpServer(const PoolerConfig& config, std::vector<std::unique_ptr<NamedPooler>>& poolers)
    : FConfig(config), FAuth(std::make_unique<Authenticator>(config.auth)),
      FTransactions(std::make_unique<TransactionRegistry>()),
      FIdempotency(std::make_unique<IdempotencyStore>())
{
    for (auto& p : poolers) {
        FPoolers[p->name()] = p.get();
        FNames.push_back(p->name());
    }
    HttpHandler& routes = *this;
    const unsigned threads = config.workerThreads();
    // The server is its own handler: the listener calls admit, handle and refuse on it from its
    // workers.
    FListener = std::make_unique<HttpListener>(config, routes, threads);
    // The cap on begin() calls running at once is the worker count less a quarter of it, taking
    // off at least one and never going below one: 8 workers give 6, and 2 or 1 workers give 1.
    FBeginsMax = std::max(1u, threads - std::max(1u, threads / 4));
}

HttpServer::~HttpServer()
{
    // Connections and workers first: they use everything below.
    FListener.reset();
    FTransactions.reset();
    FIdempotency.reset();
}

int HttpServer::bind()
{
    return FListener->bind();
}

void HttpServer::run()
{
    FListener->run();
}

void HttpServer::stop()
{
    FListener->stop();
}

NamedPooler& HttpServer::pooler(const std::string& name)
{
    // An empty name selects the only pooler when there is exactly one; otherwise the name must
    // match or the request is NotFound.
    if (name.empty() && FPoolers.size() == 1)
        return *FPoolers.begin()->second;
    auto it = FPoolers.find(name);
    if (it == FPoolers.end())
        throw PoolerError(K::NotFound, "pooler desconhecido: " + name);
    return *it->second;
}

namespace {

const Route* findRoute(const std::string& path)
{
    // Must list the same paths as handle()'s table; only the pooler list and status accept GET,
    // and only the token path skips the header check.
    static const std::array<Route, 11> routes{{{protocol::path::kPoolers, true, true},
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
    for (const auto& r : routes)
        if (path == r.path)
            return &r;
    return nullptr;
}

} // namespace

bool HttpServer::admit(Exchange& ex)
{
    const HttpRequest& req = ex.req;
    try {
        const ServerLimits& limits = FConfig.limits;
        std::size_t bytes = 0;
        // Each header counts as name plus value plus 4 bytes for ": " and the line end, so "Host:
        // a.b" counts 4 + 3 + 4 = 11.
        for (const auto& [name, value] : req.headers)
            bytes += name.size() + value.size() + 4;
        // The count is checked before the bytes, so a request over both limits reports the count.
        if (req.headers.size() > limits.headerMaxCount)
            throw PoolerError(K::OverLimit, "cabeçalhos: " + std::to_string(req.headers.size()) +
                                                " passam do limite de " +
                                                std::to_string(limits.headerMaxCount));
        if (bytes > limits.headerMaxBytes)
            overLimit("cabeçalhos", limits.headerMaxBytes);

        const Route* route = findRoute(req.path);
        if (!route)
            throw HttpRefusal(404, K::NotFound, "caminho desconhecido");
        // Every route takes POST, and GET only where the route allows it; a 405 names the allowed
        // methods in Allow and cuts the method to 16 characters in its message.
        if (req.method != "POST" && !(route->get && req.method == "GET")) {
            ex.res.setHeader("Allow", route->get ? "GET, POST" : "POST");
            throw HttpRefusal(405, K::BadRequest,
                              "método " + req.method.substr(0, 16) + " não permitido em " + route->path);
        }
        // GET is exempt because handle() never reads a GET body.
        if (req.method == "POST" && !req.chunked && !req.hasHeader("Content-Length"))
            throw HttpRefusal(411, K::BadRequest, "falta o tamanho do corpo (Content-Length)");
        const std::string encoding = req.header("Content-Encoding");
        // Only gzip and identity bodies pass; body() inflates gzip later.
        if (!encoding.empty() && encoding != "gzip" && encoding != "identity")
            throw HttpRefusal(415, K::BadRequest,
                              "codificação do corpo não suportada: " + encoding.substr(0, 40));

        // Credentials before any of the body is read; only a static token sent inside the body
        // has to wait for it.
        if (route->needsAuth && (FAuth->mode() != AuthMode::Token || req.hasHeader("Authorization")))
            authenticate(ex, std::nullopt);
        return true;
    } catch (...) {
        // fail() fills ex.res with the error answer matching the exception.
        fail(ex, std::current_exception());
        return false;
    }
}

const std::string& HttpServer::authenticate(Exchange& ex, const std::optional<std::string>& fieldToken)
{
    // Checked once per exchange: when admit() already authenticated from the header, a later call
    // with a body token returns the cached identity without checking that token.
    if (!ex.authenticated) {
        ex.identity = FAuth->check(ex.req.header("Authorization"), fieldToken, ex.req.remoteAddr);
        ex.authenticated = true;
    }
    return ex.identity;
}

// Returns the body as UTF-8: gzip is inflated first, bounded by body_max_bytes, then the
// Content-Type charset is converted; an unknown charset throws BadRequest.
std::string HttpServer::body(const Exchange& ex) const
{
    // The transport already held the body as sent to body_max_bytes; expanded, it is held again.
    if (ex.req.header("Content-Encoding") == "gzip")
        return protocol::toUtf8(gunzip(ex.req.body, FConfig.limits.bodyMaxBytes), requestEncoding(ex.req));
    return protocol::toUtf8(ex.req.body, requestEncoding(ex.req));
}

void HttpServer::checkSql(const std::string& sql) const
{
    // Applied to single statements and to each batch step before anything runs.
    if (sql.size() > FConfig.limits.sqlMaxBytes)
        overLimit("texto SQL", FConfig.limits.sqlMaxBytes);
}

void HttpServer::refuse(Exchange& ex, int status, protocol::ErrorReply::Kind kind, const std::string& message,
                        int retryAfterSeconds)
{
    // Transport refusals share replyError with route errors, so they get the same JSON body, the
    // challenge on Auth refusals and Retry-After when given.
    replyError(ex, {kind, message, {}, 0}, FAuth->challenge(), retryAfterSeconds, status);
}

void HttpServer::fail(Exchange& ex, std::exception_ptr error)
{
    const std::string challenge = FAuth->challenge();
    // Rethrowing sorts the stored exception by type; the more specific handlers come first.
    try {
        std::rethrow_exception(error);
    } catch (const HttpRefusal& e) {
        replyError(ex, e.reply(), challenge, e.retryAfter(), e.status);
    } catch (const PoolerError& e) {
        replyError(ex, e.reply(), challenge, e.retryAfter());
    } catch (const BackupBusy& e) {
        replyError(ex, {K::Conflict, e.what(), {}, 0}, challenge);
    } catch (const protocol::ProtocolError& e) {
        replyError(ex, {K::BadRequest, e.what(), {}, 0}, challenge);
    } catch (const std::exception& e) {
        replyError(ex, {K::Database, e.what(), {}, 0}, challenge);
    }
}

void HttpServer::handle(Exchange& ex)
{
    using Fn = void (HttpServer::*)(Exchange&, const std::string&);
    // Built once; its paths match findRoute(), whose checks admit() has already applied.
    static const std::map<std::string, Fn> handlers{{protocol::path::kPoolers, &HttpServer::poolerList},
                                                    {kStatusPath, &HttpServer::status},
                                                    {kAdminBackupPath, &HttpServer::backup},
                                                    {protocol::path::kToken, &HttpServer::token},
                                                    {protocol::path::kQuery, &HttpServer::query},
                                                    {protocol::path::kExecute, &HttpServer::execute},
                                                    {protocol::path::kApply, &HttpServer::apply},
                                                    {protocol::path::kBatch, &HttpServer::batch},
                                                    {protocol::path::kBegin, &HttpServer::begin},
                                                    {protocol::path::kCommit, &HttpServer::commit},
                                                    {protocol::path::kRollback, &HttpServer::rollback}};
    // GET routes get an empty body, so the request body is decoded only for POST.
    try {
        const auto it = handlers.find(ex.req.path);
        if (it == handlers.end())
            throw HttpRefusal(404, K::NotFound, "caminho desconhecido");
        (this->*it->second)(ex, ex.req.method == "GET" ? std::string() : body(ex));
    } catch (...) {
        // Clears whatever the route set, such as headers or a stream, so the error answer starts
        // clean.
        ex.res = {};
        fail(ex, std::current_exception());
    }
}

void HttpServer::status(Exchange& ex, const std::string& body)
{
    std::optional<std::string> field;
    // The body is optional here; when present it may carry the token.
    if (!body.empty())
        field = protocol::parseTransactionRequest(body).token;
    authenticate(ex, field);
    reply(ex, 200, statusJson(FPoolers));
}

void HttpServer::backup(Exchange& ex, const std::string& body)
{
    // An empty body is parsed as an empty JSON object, so a bare POST is accepted.
    const auto r = protocol::parseTransactionRequest(body.empty() ? std::string("{}") : body);
    authenticate(ex, r.token);
    reply(ex, 200, runBackupJson(FPoolers, r.pooler));
}

void HttpServer::poolerList(Exchange& ex, const std::string& body)
{
    std::optional<std::string> field;
    if (!body.empty())
        field = protocol::parseTransactionRequest(body).token;
    authenticate(ex, field);
    reply(ex, 200, protocol::toJson(protocol::PoolerList{FNames}));
}

void HttpServer::token(Exchange& ex, const std::string& body)
{
    const auto r = protocol::parseTokenRequest(body);
    // No authenticate() call: the key and the remote address go to the authenticator, which issues
    // the token.
    reply(ex, 200, protocol::toJson(FAuth->issueToken(r.key, ex.req.remoteAddr)));
}

void HttpServer::query(Exchange& ex, const std::string& body)
{
    const auto r = protocol::parseStatementRequest(body);
    authenticate(ex, r.token);
    checkSql(r.sql);
    const protocol::RowFormat format = rowFormat(ex.req);
    // Inside a transaction the rows are read in full, up to maxRows, and answered whole.
    if (r.handle) {
        protocol::QueryResult result;
        // The lambda overwrites result, so the handle returned by use() is assigned only after it.
        result.handle = FTransactions->use(*r.handle, [&](DbConnection& conn, NamedPooler& p) {
            result = runQuery(conn, r.sql, r.params, p.settings().maxRows);
        });
        std::string out;
        protocol::ResultWriter::make(format, result.columns)->write(out, result);
        replyResult(ex, format, std::move(out));
        return;
    }
    NamedPooler& p = pooler(r.pooler);
    // Shared so both the stream and abort callbacks keep it alive; when the last copy goes, the
    // cursor and lease are released.
    auto s = std::make_shared<QueryStream>();
    s->lease = p.pool().acquire();
    s->cursor = std::make_unique<QueryCursor>(*s->lease, r.sql, r.params, p.settings().maxRows);
    s->writer = protocol::ResultWriter::make(format, s->cursor->columns());
    if (format == protocol::RowFormat::Json)
        s->encoding = responseEncoding(ex.req);
    s->writer->begin(s->buffer);
    if (s->cursor->hasResult())
        s->buffer.reserve(kChunkBytes + 4096);
    // The first fill decides the mode: rows that end within one piece are sent as one whole
    // answer.
    s->fill();
    // A failure is rethrown so fail() gives its kind's status; the partial rows in the buffer are
    // dropped.
    if (s->ended) {
        // Small answer: whole, with its true status.
        if (s->error)
            throw PoolerError(s->error->kind, s->error->message, s->error->code);
        replyResult(ex, format, std::move(s->buffer));
        return;
    }
    HttpResponse& res = ex.res;
    // Once streaming starts the status is fixed at 200, and later failures close the body with an
    // error member.
    res.status = 200;
    res.contentType = format == protocol::RowFormat::Binary ? std::string(protocol::kRowsMediaType)
                                                            : contentType(s->encoding);
    if (acceptsGzip(ex.req)) {
        s->gzip = std::make_unique<protocol::GzipStream>();
        res.setHeader("Content-Encoding", "gzip");
    }
    // Dropping the stream frees the statement, then the connection goes back to the pool.
    res.stream = [s](std::string& out) { return s->next(out); };
    // Lets the transport close a cut-short answer with an Unavailable error member.
    res.streamAbort = [s](const std::string& message) { return s->abort(message); };
}

void HttpServer::execute(Exchange& ex, const std::string& body)
{
    const auto r = protocol::parseStatementRequest(body);
    authenticate(ex, r.token);
    checkSql(r.sql);
    // Checked before once(), so a statement in a transaction that carries a key is refused before
    // anything runs.
    noKeyInTransaction(ex.req, r.handle);
    // once() records the JSON answer under the idempotency key, if any, so a repeat gets the same
    // answer without running again.
    reply(ex, 200, once(ex, body, [&] {
              protocol::ExecuteResult result;
              if (r.handle) {
                  result.handle = FTransactions->use(*r.handle, [&](DbConnection& conn, NamedPooler&) {
                      const auto h = result.handle;
                      result = runExecute(conn, r.sql, r.params);
                      result.handle = h;
                  });
              } else {
                  // The lease covers only this statement.
                  Lease lease = pooler(r.pooler).pool().acquire();
                  result = runExecute(*lease, r.sql, r.params);
              }
              return protocol::toJson(result);
          }));
}

void HttpServer::apply(Exchange& ex, const std::string& body)
{
    const auto r = protocol::parseApplyRequest(body);
    authenticate(ex, r.token);
    noKeyInTransaction(ex.req, r.handle);
    reply(ex, 200, once(ex, body, [&] {
              protocol::ApplyResult result;
              if (r.handle) {
                  auto handle = FTransactions->use(*r.handle, [&](DbConnection& conn, NamedPooler&) {
                      result = ChangeApplier(conn).apply(r);
                  });
                  result.handle = handle;
              } else {
                  Lease lease = pooler(r.pooler).pool().acquire();
                  // Outside a transaction the change set runs in its own transaction, committed
                  // only if apply() returns.
                  lease->run("START TRANSACTION");
                  try {
                      result = ChangeApplier(*lease).apply(r);
                      lease->run("COMMIT");
                  } catch (...) {
                      // A failure in apply or in COMMIT rolls back and resets the connection
                      // before the error propagates.
                      lease.rollbackAndReset();
                      throw;
                  }
              }
              return protocol::toJson(result);
          }));
}

void HttpServer::batch(Exchange& ex, const std::string& body)
{
    const auto r = protocol::parseBatchRequest(body);
    authenticate(ex, r.token);
    // A batch is already its own transaction, so it cannot join another by handle.
    if (r.handle)
        throw PoolerError(K::BadRequest, "um lote já é uma transação; não use identificador de transação");
    NamedPooler& p = pooler(r.pooler);
    const PoolerSettings& settings = p.settings();
    // Limits come before any step runs: first the step count against the pooler's batchMaxSteps,
    // then each step's SQL length.
    if (r.steps.size() > settings.batchMaxSteps)
        throw PoolerError(K::OverLimit, "lote com " + std::to_string(r.steps.size()) +
                                            " passos passa do limite de " +
                                            std::to_string(settings.batchMaxSteps));
    for (const auto& s : r.steps)
        checkSql(s.sql);
    // Run (and retried when safe) in pool/BatchRunner.
    reply(ex, 200, once(ex, body, [&] { return protocol::toJson(runBatch(p, r.steps)); }));
}

void HttpServer::begin(Exchange& ex, const std::string& body)
{
    const auto r = protocol::parseTransactionRequest(body);
    const std::string identity = authenticate(ex, r.token);
    // fetch_add returns the count before this call, so with a cap of 6 a seventh concurrent begin
    // sees 6 and undoes its increment.
    if (FBeginsRunning.fetch_add(1) >= FBeginsMax) {
        --FBeginsRunning;
        throw PoolerError(K::Unavailable,
                          "transações demais começando ao mesmo tempo; tente de novo em instantes", 0, {}, 1);
    }
    // The guard decrements on every exit, including a throw from the registry's begin.
    struct Running
    {
        std::atomic<unsigned>& count;
        ~Running() { --count; }
    } running{FBeginsRunning};
    // The transaction is recorded with the caller's identity and address.
    const std::string handle = FTransactions->begin(pooler(r.pooler), identity, ex.req.remoteAddr);
    reply(ex, 200, protocol::toJson(protocol::TransactionResult{handle}));
}

void HttpServer::commit(Exchange& ex, const std::string& body)
{
    finish(ex, body, true);
}

void HttpServer::rollback(Exchange& ex, const std::string& body)
{
    finish(ex, body, false);
}

void HttpServer::finish(Exchange& ex, const std::string& body, bool commit)
{
    const auto r = protocol::parseTransactionRequest(body);
    authenticate(ex, r.token);
    if (!r.handle)
        throw PoolerError(K::BadRequest, "falta o identificador da transação (handle)");
    // Rollback bypasses once(): any idempotency key is ignored and the registry's rollback answers
    // directly.
    if (!commit) {
        FTransactions->rollback(*r.handle);
        reply(ex, 200, protocol::toJson(protocol::TransactionResult{}));
        return;
    }
    // A transaction is run again whole when the answer to its COMMIT was lost; its COMMIT keeps
    // the key, so only the first one counts and a repeat's work is rolled back. The handle
    // differs between runs: only the path is compared.
    bool stored = false;
    std::string answer;
    try {
        answer = once(
            ex, {},
            [&] {
                FTransactions->commit(*r.handle);
                return protocol::toJson(protocol::TransactionResult{});
            },
            &stored);
    } catch (...) {
        rollbackQuietly(*FTransactions, *r.handle); // not committed: its locks go now
        throw;
    }
    if (stored)
        rollbackQuietly(*FTransactions, *r.handle);
    reply(ex, 200, answer);
}

std::string HttpServer::once(Exchange& ex, const std::string& content,
                             const std::function<std::string()>& run, bool* stored)
{
    // Throws when the transport reports the client gone, so no write starts for an answer nobody
    // will read.
    const auto gone = [&] {
        if (ex.clientGone && ex.clientGone())
            throw PoolerError(K::Unavailable,
                              "o cliente desconectou antes do início da gravação; nada foi gravado");
    };
    const std::string key = ex.req.header(protocol::kIdempotencyKeyHeader);
    // Without a key nothing is recorded, and the work runs each time it is asked for.
    if (key.empty()) {
        gone();
        return run();
    }
    if (key.size() > protocol::kIdempotencyKeyMaxBytes)
        throw PoolerError(K::BadRequest, "chave de idempotência longa demais");
    // Keys are claimed per identity, with a fingerprint of the path and the content given.
    const std::string fingerprint = IdempotencyStore::fingerprint(ex.req.path, content);
    // A key already answered returns its stored answer without running, and sets stored so
    // finish() knows.
    if (auto answer = FIdempotency->claim(ex.identity, key, fingerprint)) {
        if (stored)
            *stored = true;
        return std::move(*answer);
    }
    try {
        // The client check comes after the claim, so a client that left also releases its claim
        // through failed().
        gone();
        std::string answer = run();
        FIdempotency->done(ex.identity, key, answer);
        return answer;
    } catch (...) {
        // Any failure is reported to the store in place of an answer, then rethrown.
        FIdempotency->failed(ex.identity, key);
        throw;
    }
}

} // namespace tervalis::server
