#include "http/HttpServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "http/AdminRoutes.h"
#include "http/Authenticator.h"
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

// Rows go out in pieces of about this size: the pooler's memory per streamed answer.
constexpr std::size_t kChunkBytes = 64 * 1024;

thread_local Clock::time_point tRequestStart;

std::string headerParam(const std::string& header, const std::string& name) {
    auto pos = header.find(name + "=");
    if (pos == std::string::npos) return {};
    pos += name.size() + 1;
    auto end = header.find_first_of(";, ", pos);
    std::string v = header.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

TextEncoding requestEncoding(const httplib::Request& req) {
    const std::string cs = headerParam(req.get_header_value("Content-Type"), "charset");
    auto e = protocol::encodingFromCharset(cs);
    if (!e) throw PoolerError(K::BadRequest, "codificação de texto não suportada: " + cs);
    return *e;
}

// The first charset of Accept-Charset this pooler knows; UTF-8 otherwise.
TextEncoding responseEncoding(const httplib::Request& req) {
    const std::string h = req.get_header_value("Accept-Charset");
    std::size_t start = 0;
    while (start < h.size()) {
        auto end = h.find(',', start);
        if (end == std::string::npos) end = h.size();
        std::string item = h.substr(start, end - start);
        item = item.substr(0, item.find(';'));
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (auto e = protocol::encodingFromCharset(item); e && !item.empty()) return *e;
        start = end + 1;
    }
    return TextEncoding::Utf8;
}

// ASCII JSON is UTF-8 JSON too; only Latin-1 names its charset.
std::string contentType(TextEncoding e) {
    if (e != TextEncoding::Latin1) return "application/json";
    return std::string("application/json; charset=") + protocol::charsetName(e);
}

// httplib compresses "application/json" itself; a Latin-1 answer is compressed here.
bool gzipHere(const httplib::Request& req, TextEncoding e) {
    return e == TextEncoding::Latin1 && req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
}

void reply(const httplib::Request& req, httplib::Response& res, int status, const std::string& utf8Json) {
    const TextEncoding e = responseEncoding(req);
    res.status = status;
    std::string body = protocol::fromUtf8(utf8Json, e);
    if (gzipHere(req, e)) {
        body = protocol::GzipStream().add(body, true);
        res.set_header("Content-Encoding", "gzip");
    }
    res.set_content(body, contentType(e));
}

void replyError(const httplib::Request& req, httplib::Response& res, const protocol::ErrorReply& error) {
    if (error.kind == K::Auth) res.set_header("WWW-Authenticate", "Basic realm=\"tervalis-pooler\"");
    reply(req, res, protocol::httpStatus(error.kind), protocol::toJson(error));
}

template <typename Fn>
httplib::Server::Handler guarded(Fn fn) {
    return [fn](const httplib::Request& req, httplib::Response& res) {
        try {
            fn(req, res);
        } catch (const PoolerError& e) {
            replyError(req, res, e.reply());
        } catch (const protocol::ProtocolError& e) {
            replyError(req, res, {K::BadRequest, e.what(), {}, 0});
        } catch (const std::exception& e) {
            replyError(req, res, {K::Database, e.what(), {}, 0});
        }
    };
}

std::string body(const httplib::Request& req) { return protocol::toUtf8(req.body, requestEncoding(req)); }

// A streamed query: the connection stays leased until the last row went out.
struct QueryStream {
    Lease lease;
    std::unique_ptr<QueryCursor> cursor;
    std::unique_ptr<protocol::ResultWriter> writer;
    std::string buffer;
    TextEncoding encoding = TextEncoding::Utf8;
    bool ended = false;
    std::optional<protocol::ErrorReply> error;
    std::unique_ptr<protocol::GzipStream> gzip;

    // Writes rows until the buffer holds a chunk or the rows end (then closes the answer).
    void fill() {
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
                    if (cursor->isNull(i)) writer->nullCell(buffer);
                    else writer->cell(buffer, cursor->cell(i), cursor->isBlob(i));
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

}  // namespace

HttpServer::HttpServer(const PoolerConfig& config, std::vector<std::unique_ptr<NamedPooler>>& poolers)
    : FConfig(config), FAuth(std::make_unique<Authenticator>(config.auth)),
      FTransactions(std::make_unique<TransactionRegistry>()) {
    for (auto& p : poolers) {
        FPoolers[p->name()] = p.get();
        FNames.push_back(p->name());
    }
    if (!config.tlsCertificate.empty())
        FServer = std::make_unique<httplib::SSLServer>(config.tlsCertificate.c_str(), config.tlsKey.c_str());
    else FServer = std::make_unique<httplib::Server>();
    const unsigned threads = config.threads;
    FServer->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    FServer->set_keep_alive_max_count(100000);
    FServer->set_keep_alive_timeout(30);
    FServer->set_tcp_nodelay(true);
    FServer->set_payload_max_length(256u * 1024 * 1024);
    FServer->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        tRequestStart = Clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // One line per request; never headers, bodies or parameters (they may carry secrets).
    FServer->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - tRequestStart).count();
        char line[512];
        const int n = std::snprintf(line, sizeof line, "%s %.300s %d %lldus\n", req.method.c_str(), req.path.c_str(),
                                    res.status, static_cast<long long>(us));
        if (n > 0) std::fwrite(line, 1, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line - 1), stderr);
    });
    routes();
}

HttpServer::~HttpServer() {
    stop();
    FTransactions.reset();
}

int HttpServer::bind() {
    if (FConfig.port == 0) return FServer->bind_to_any_port(FConfig.listenAddress);
    return FServer->bind_to_port(FConfig.listenAddress, FConfig.port) ? FConfig.port : -1;
}

void HttpServer::run() { FServer->listen_after_bind(); }

void HttpServer::stop() {
    if (FServer) FServer->stop();
}

NamedPooler& HttpServer::pooler(const std::string& name) {
    if (name.empty() && FPoolers.size() == 1) return *FPoolers.begin()->second;
    auto it = FPoolers.find(name);
    if (it == FPoolers.end()) throw PoolerError(K::NotFound, "pooler desconhecido: " + name);
    return *it->second;
}

void HttpServer::routes() {
    using namespace protocol;
    FServer->Get(path::kPoolers, guarded([this](const auto& req, auto& res) { poolerList(req, res); }));
    FServer->Post(path::kPoolers, guarded([this](const auto& req, auto& res) { poolerList(req, res); }));
    FServer->Post(path::kToken, guarded([this](const auto& req, auto& res) { token(req, res); }));
    FServer->Post(path::kQuery, guarded([this](const auto& req, auto& res) { query(req, res); }));
    FServer->Post(path::kExecute, guarded([this](const auto& req, auto& res) { execute(req, res); }));
    FServer->Post(path::kApply, guarded([this](const auto& req, auto& res) { apply(req, res); }));
    FServer->Post(path::kBatch, guarded([this](const auto& req, auto& res) { batch(req, res); }));
    FServer->Post(path::kBegin, guarded([this](const auto& req, auto& res) { begin(req, res); }));
    FServer->Post(path::kCommit, guarded([this](const auto& req, auto& res) { finish(req, res, true); }));
    FServer->Post(path::kRollback, guarded([this](const auto& req, auto& res) { finish(req, res, false); }));
    addAdminRoutes(*FServer, *FAuth, FPoolers);
}

void HttpServer::poolerList(const httplib::Request& req, httplib::Response& res) {
    std::optional<std::string> field;
    if (req.method == "POST" && !req.body.empty()) field = protocol::parseTransactionRequest(body(req)).token;
    FAuth->check(req.get_header_value("Authorization"), field);
    reply(req, res, 200, protocol::toJson(protocol::PoolerList{FNames}));
}

void HttpServer::token(const httplib::Request& req, httplib::Response& res) {
    const auto r = protocol::parseTokenRequest(body(req));
    reply(req, res, 200, protocol::toJson(FAuth->issueToken(r.key)));
}

void HttpServer::query(const httplib::Request& req, httplib::Response& res) {
    const auto r = protocol::parseStatementRequest(body(req));
    FAuth->check(req.get_header_value("Authorization"), r.token);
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
    if (s->cursor->hasResult()) s->buffer.reserve(kChunkBytes + 4096);
    s->fill();
    if (s->ended) {
        // Small answer: whole, with its true status.
        if (s->error) throw PoolerError(s->error->kind, s->error->message, s->error->code);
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
                if (!s->buffer.empty() && !sink.write(s->buffer.data(), s->buffer.size())) return false;
                s->buffer.clear();
            } else if (!s->buffer.empty() || (s->ended && s->gzip)) {
                std::string out = protocol::fromUtf8(s->buffer, s->encoding);
                if (s->gzip) out = s->gzip->add(out, s->ended);
                s->buffer.clear();
                // The compressor may hold everything back for now; an empty chunk would end the answer.
                if (!out.empty() && !sink.write(out.data(), out.size())) return false;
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

void HttpServer::execute(const httplib::Request& req, httplib::Response& res) {
    const auto r = protocol::parseStatementRequest(body(req));
    FAuth->check(req.get_header_value("Authorization"), r.token);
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

void HttpServer::apply(const httplib::Request& req, httplib::Response& res) {
    const auto r = protocol::parseApplyRequest(body(req));
    FAuth->check(req.get_header_value("Authorization"), r.token);
    protocol::ApplyResult result;
    if (r.handle) {
        auto handle = FTransactions->use(*r.handle, [&](DbConnection& conn, NamedPooler&) {
            result = ChangeApplier(conn).apply(r);
        });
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

void HttpServer::batch(const httplib::Request& req, httplib::Response& res) {
    const auto r = protocol::parseBatchRequest(body(req));
    FAuth->check(req.get_header_value("Authorization"), r.token);
    if (r.handle) throw PoolerError(K::BadRequest, "um lote já é uma transação; não use identificador de transação");
    NamedPooler& p = pooler(r.pooler);
    Lease lease = p.pool().acquire();
    protocol::BatchResult result;
    lease->run("START TRANSACTION");
    std::size_t step = 0;
    try {
        for (; step < r.steps.size(); ++step) {
            const auto& s = r.steps[step];
            protocol::BatchStepResult out;
            out.kind = s.kind;
            if (s.kind == protocol::BatchStep::Kind::Query) out.query = runQuery(*lease, s.sql, s.params, p.settings().maxRows);
            else out.execute = runExecute(*lease, s.sql, s.params);
            result.steps.push_back(std::move(out));
        }
        lease->run("COMMIT");
    } catch (const PoolerError& e) {
        try {
            lease->run("ROLLBACK");
        } catch (...) {
        }
        lease.needsReset();
        // The database's own text, with the step that failed so the client can point at it.
        throw PoolerError(e.kind(), "passo " + std::to_string(step + 1) + ": " + e.what(), e.code(), e.parameter());
    } catch (...) {
        try {
            lease->run("ROLLBACK");
        } catch (...) {
        }
        lease.needsReset();
        throw;
    }
    reply(req, res, 200, protocol::toJson(result));
}

void HttpServer::begin(const httplib::Request& req, httplib::Response& res) {
    const auto r = protocol::parseTransactionRequest(body(req));
    FAuth->check(req.get_header_value("Authorization"), r.token);
    const std::string handle = FTransactions->begin(pooler(r.pooler));
    reply(req, res, 200, protocol::toJson(protocol::TransactionResult{handle}));
}

void HttpServer::finish(const httplib::Request& req, httplib::Response& res, bool commit) {
    const auto r = protocol::parseTransactionRequest(body(req));
    FAuth->check(req.get_header_value("Authorization"), r.token);
    if (!r.handle) throw PoolerError(K::BadRequest, "falta o identificador da transação (handle)");
    if (commit) FTransactions->commit(*r.handle);
    else FTransactions->rollback(*r.handle);
    reply(req, res, 200, protocol::toJson(protocol::TransactionResult{}));
}

}  // namespace tervalis::server
