#include "config/PoolerClient.h"

#include "protocol/Codec.h"
#include "protocol/GzipStream.h"
#include "protocol/RowEncoding.h"

#include "core/EAbortTervalis.h"
#include "core/TEspera.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace tervalis::config {

namespace {

std::string transportText(httplib::Error AError, const PoolerSettings& S)
{
    const std::string where = S.host + ":" + std::to_string(S.port);
    switch (AError) {
    case httplib::Error::Connection:
        return "não foi possível conectar ao servidor " + where;
    case httplib::Error::ConnectionTimeout:
        return "tempo esgotado ao conectar ao servidor " + where;
    case httplib::Error::Read:
        return "tempo esgotado ou conexão interrompida aguardando a resposta do servidor " + where;
    case httplib::Error::Write:
        return "falha ao enviar a requisição ao servidor " + where;
    case httplib::Error::SSLConnection:
    case httplib::Error::SSLServerVerification:
        return "falha na conexão segura com o servidor " + where;
    default:
        return "falha de comunicação com o servidor " + where + " (" + httplib::to_string(AError) + ")";
    }
}

std::string charsetOf(const std::string& AContentType)
{
    const auto at = AContentType.find("charset=");
    if (at == std::string::npos)
        return {};
    std::string cs = AContentType.substr(at + 8);
    const auto end = cs.find(';');
    if (end != std::string::npos)
        cs.resize(end);
    return cs;
}

// Holds a request's pieces (the library writes the head and the body separately) until the whole
// request is in, so that a small one leaves in a single TCP segment and the server finds it whole.
void cork(socket_t ASocket, bool AHold)
{
    const int on = AHold ? 1 : 0;
    ::setsockopt(ASocket, IPPROTO_TCP, TCP_CORK, &on, sizeof on);
}

std::string timeoutText(const PoolerSettings& S)
{
    return "tempo esgotado aguardando o servidor " + S.host + ":" + std::to_string(S.port) + " (limite de " +
           std::to_string((S.readTimeoutMs + 999) / 1000) + " s)";
}

} // namespace

// Owns everything a call touches, so that a call the user abandoned can end on its own thread.
struct PoolerClient::Channel
{
    explicit Channel(const PoolerSettings& ASettings);

    std::string post(const char* APath, const std::string& AJson, bool AAuthorised = true,
                     const std::string& AKey = {});
    // AAccept: the Accept header; AContentType, when given, gets the good answer's Content-Type
    // before its first bytes go to AOnBody; AKey, when given, goes as the idempotency key.
    void send(const char* APath, const std::string& AJson, bool AAuthorised,
              const std::function<void(std::string_view)>& AOnBody, const std::string& AAccept = kJson,
              std::string* AContentType = nullptr, const std::string& AKey = {});
    static inline const std::string kJson = "application/json";
    void fetchToken();

    const PoolerSettings settings;
    httplib::Client http;
    socket_t sock = INVALID_SOCKET; // the connection's, set when the library opens one
    std::string bearer;             // current bearer token
    std::atomic<bool> busy{false};
    std::atomic<bool> stopped{false};               // the caller gave up on the call in progress
    std::chrono::steady_clock::time_point deadline; // of the call in progress
};

PoolerClient::Channel::Channel(const PoolerSettings& ASettings)
    : settings(ASettings), http(ASettings.host, ASettings.port)
{
    http.set_keep_alive(true);
    // Small request/answer pairs on a kept-alive connection: Nagle would hold each one back.
    http.set_tcp_nodelay(true);
    // Every new connection starts held; send() lets each request go once its body is written.
    http.set_socket_options([this](socket_t ASocket) {
        sock = ASocket;
        cork(ASocket, true);
    });
    // Asking for gzip answers; big request bodies are compressed in send().
    http.set_decompress(true);
    if (settings.auth == AuthMode::Basic)
        http.set_basic_auth(settings.user, settings.password);
}

PoolerClient::PoolerClient(PoolerSettings ASettings)
    : FSettings(std::move(ASettings)), FChannel(std::make_shared<Channel>(FSettings))
{
}

PoolerClient::~PoolerClient() = default;

void PoolerClient::fillBase(protocol::RequestBase& ABase) const
{
    if (ABase.pooler.empty())
        ABase.pooler = FSettings.poolerName;
    if (FSettings.auth == AuthMode::Token && FSettings.tokenPlace == TokenPlace::Request)
        ABase.token = FSettings.token;
}

template <typename R> R PoolerClient::perform(std::function<R(Channel&)> AOperation)
{
    const std::shared_ptr<Channel> channel = FChannel;
    // One HTTP client is not for two requests at once (a timer firing while a call waits).
    if (channel->busy.exchange(true))
        throw PoolerClientError("o servidor ainda está atendendo a uma requisição anterior desta conexão; "
                                "tente novamente em instantes");
    auto result = std::make_shared<std::optional<R>>();
    core::TChamadaBloqueante call;
    call.Prazo =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(1, FSettings.readTimeoutMs));
    channel->deadline = call.Prazo;
    call.Trabalho = [channel, result, operation = std::move(AOperation)] {
        struct Release
        {
            Channel& c;
            ~Release() { c.busy = false; }
        } release{*channel};
        result->emplace(operation(*channel));
    };
    call.Interromper = [channel] {
        channel->stopped = true;
        channel->http.stop();
    };
    const core::TResultadoEspera outcome = core::ExecutarBloqueante(call);
    if (outcome == core::TResultadoEspera::Concluida)
        return std::move(**result);
    // The abandoned call keeps its channel until it ends; the next call gets a fresh one.
    FChannel = std::make_shared<Channel>(FSettings);
    if (outcome == core::TResultadoEspera::Cancelada)
        throw core::EAbortTervalis();
    throw PoolerClientError(timeoutText(FSettings), PoolerClientError::Reach::TimedOut);
}

void PoolerClient::Channel::fetchToken()
{
    const std::string body =
        post(protocol::path::kToken, protocol::toJson(protocol::TokenRequest{settings.key}), false);
    try {
        bearer = protocol::parseTokenResult(body).token;
    } catch (const protocol::ProtocolError& e) {
        throw PoolerClientError(std::string("resposta inválida do servidor: ") + e.what());
    }
}

std::string PoolerClient::Channel::post(const char* APath, const std::string& AJson, bool AAuthorised,
                                        const std::string& AKey)
{
    std::string text;
    send(
        APath, AJson, AAuthorised, [&](std::string_view ABytes) { text.append(ABytes); }, kJson, nullptr,
        AKey);
    return text;
}

void PoolerClient::Channel::send(const char* APath, const std::string& AJson, bool AAuthorised,
                                 const std::function<void(std::string_view)>& AOnBody,
                                 const std::string& AAccept, std::string* AContentType,
                                 const std::string& AKey)
{
    using std::chrono::milliseconds;
    if (AAuthorised && settings.auth == AuthMode::Bearer && bearer.empty())
        fetchToken();
    const char* charset = protocol::charsetName(settings.encoding);
    for (int attempt = 0;; ++attempt) {
        // One deadline for the whole call: a token renewal or a second attempt only gets what is left.
        const auto left =
            std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw PoolerClientError(timeoutText(settings), PoolerClientError::Reach::TimedOut);
        http.set_connection_timeout(std::min(left, milliseconds(std::max(1, settings.connectTimeoutMs))));
        http.set_read_timeout(left);
        http.set_write_timeout(left);

        httplib::Request req;
        req.method = "POST";
        req.path = APath;
        req.headers = {{"Accept-Charset", charset},
                       {"Accept", AAccept},
                       {"Content-Type", std::string("application/json; charset=") + charset}};
        if (settings.compression)
            req.headers.emplace("Accept-Encoding", "gzip, deflate");
        if (AAuthorised && settings.auth == AuthMode::Bearer)
            req.headers.emplace("Authorization", "Bearer " + bearer);
        if (AAuthorised && settings.auth == AuthMode::Token && settings.tokenPlace == TokenPlace::Header)
            req.headers.emplace("Authorization", "Token " + settings.token);
        if (!AKey.empty())
            req.headers.emplace(protocol::kIdempotencyKeyHeader, AKey);
        std::string body = protocol::fromUtf8(AJson, settings.encoding);
        // Only bodies past a few packets are worth compressing.
        if (settings.compression && body.size() >= 4096) {
            body = protocol::GzipStream().add(body, true);
            req.headers.emplace("Content-Encoding", "gzip");
        }
        // The body goes through a provider: the one moment after the body is written and before
        // the answer is awaited, where the held head and body are let go together. (Every
        // request here is a JSON text, so there always is a body to end the hold.)
        req.content_length_ = body.size();
        req.content_provider_ = [&](std::size_t AOffset, std::size_t ALength, httplib::DataSink& ASink) {
            const bool written = ASink.write(body.data() + AOffset, ALength);
            cork(sock, false);
            cork(sock, true);
            return written;
        };

        // A good answer's body goes to AOnBody piece by piece as it arrives (in UTF-8); any other
        // is kept whole for its error text.
        int status = 0;
        std::optional<protocol::TextEncoding> encoding;
        std::string other;
        std::string failure; // why a good answer could not be taken
        req.response_handler = [&](const httplib::Response& ARes) {
            status = ARes.status;
            if (AContentType)
                *AContentType = ARes.get_header_value("Content-Type");
            const std::string cs = charsetOf(ARes.get_header_value("Content-Type"));
            encoding =
                cs.empty() ? std::optional(protocol::TextEncoding::Utf8) : protocol::encodingFromCharset(cs);
            if (!encoding)
                encoding = protocol::TextEncoding::Utf8;
            return true;
        };
        req.content_receiver = [&](const char* AData, std::size_t ASize, std::uint64_t, std::uint64_t) {
            const std::string_view bytes(AData, ASize);
            if (status != 200) {
                other.append(bytes);
                return true;
            }
            try {
                if (*encoding == protocol::TextEncoding::Utf8)
                    AOnBody(bytes);
                else
                    AOnBody(protocol::toUtf8(bytes, *encoding));
                return true;
            } catch (const std::exception& e) {
                failure = e.what();
                return false;
            }
        };
        httplib::Response res;
        httplib::Error error = httplib::Error::Success;
        if (!http.send(req, res, error)) {
            if (!failure.empty())
                throw PoolerClientError(std::string("resposta inválida do servidor: ") + failure);
            // The user's time limit is spent: nothing is tried again, on this pooler or another.
            if (std::chrono::steady_clock::now() + milliseconds(50) >= deadline)
                throw PoolerClientError(timeoutText(settings), PoolerClientError::Reach::TimedOut);
            const bool notReached =
                error == httplib::Error::Connection || error == httplib::Error::ConnectionTimeout;
            throw PoolerClientError(transportText(error, settings), notReached
                                                                        ? PoolerClientError::Reach::NotReached
                                                                        : PoolerClientError::Reach::NoAnswer);
        }
        if (status == 200)
            return;
        // An expired bearer token is renewed once.
        if (status == 401 && AAuthorised && settings.auth == AuthMode::Bearer && attempt == 0) {
            fetchToken();
            continue;
        }
        std::string message;
        std::optional<protocol::ErrorReply::Kind> kind;
        try {
            const protocol::ErrorReply reply = protocol::parseErrorReply(
                protocol::toUtf8(other, encoding.value_or(protocol::TextEncoding::Utf8)));
            message = reply.message;
            kind = reply.kind;
        } catch (const std::exception&) {
        }
        if (message.empty())
            message = "resposta inesperada do servidor (HTTP " + std::to_string(status) + ")";
        throw PoolerClientError(message, PoolerClientError::Reach::Answered, kind);
    }
}

namespace {
template <typename F> auto parsed(F&& AParse) -> decltype(AParse())
{
    try {
        return AParse();
    } catch (const protocol::ErrorReplyError& e) {
        throw PoolerClientError(e.reply().message);
    } catch (const protocol::ProtocolError& e) {
        throw PoolerClientError(std::string("resposta inválida do servidor: ") + e.what());
    }
}
} // namespace

std::vector<std::string> PoolerClient::Poolers()
{
    protocol::TransactionRequest r;
    fillBase(r);
    r.pooler.clear();
    return perform<std::vector<std::string>>([json = protocol::toJson(r)](Channel& AChannel) {
        const std::string body = AChannel.post(protocol::path::kPoolers, json);
        return parsed([&] { return protocol::parsePoolerList(body).names; });
    });
}

protocol::QueryResult PoolerClient::Query(protocol::StatementRequest ARequest)
{
    auto sink = std::make_shared<protocol::QueryResultSink>();
    sink->result.handle = QueryInto(std::move(ARequest), sink);
    return std::move(sink->result);
}

std::optional<std::string> PoolerClient::QueryInto(protocol::StatementRequest ARequest,
                                                   std::shared_ptr<protocol::RowSink> ASink)
{
    fillBase(ARequest);
    static const std::string rowsOrJson = std::string(protocol::kRowsMediaType) + ", application/json";
    const std::string& accept = FSettings.binaryRows ? rowsOrJson : Channel::kJson;
    using Handle = std::optional<std::string>;
    // The sink is shared with the call: a call the user abandoned may still be writing into it.
    return perform<Handle>(
        [json = protocol::toJson(ARequest), accept, sink = std::move(ASink)](Channel& AChannel) -> Handle {
            // Read while it arrives, in the form the answer says it is in (a pooler that only speaks
            // JSON answers JSON whatever was asked).
            std::string contentType;
            std::optional<protocol::RowDecoder> rows;
            std::optional<protocol::QueryResultStream> stream;
            AChannel.send(
                protocol::path::kQuery, json, true,
                [&](std::string_view ABytes) {
                    if (!rows && !stream) {
                        if (protocol::isRowsContentType(contentType))
                            rows.emplace(*sink);
                        else
                            stream.emplace();
                    }
                    rows ? rows->feed(ABytes) : stream->feed(ABytes);
                },
                accept, &contentType);
            return parsed([&]() -> Handle {
                if (rows)
                    return rows->finish();
                if (!stream) // an empty body is not an answer
                    stream.emplace();
                protocol::QueryResult q = stream->finish();
                sink->columns(std::move(q.columns));
                std::vector<std::optional<std::string_view>> cells;
                for (protocol::Row& row : q.rows) {
                    cells.assign(row.begin(), row.end());
                    sink->row(cells);
                    protocol::Row().swap(row); // give the wire text back as we go
                }
                return q.handle;
            });
        });
}

protocol::ExecuteResult PoolerClient::Execute(protocol::StatementRequest ARequest, const std::string& AKey)
{
    fillBase(ARequest);
    return perform<protocol::ExecuteResult>([json = protocol::toJson(ARequest), AKey](Channel& AChannel) {
        const std::string body = AChannel.post(protocol::path::kExecute, json, true, AKey);
        return parsed([&] { return protocol::parseExecuteResult(body); });
    });
}

protocol::ApplyResult PoolerClient::Apply(protocol::ApplyRequest ARequest, const std::string& AKey)
{
    fillBase(ARequest);
    return perform<protocol::ApplyResult>([json = protocol::toJson(ARequest), AKey](Channel& AChannel) {
        const std::string body = AChannel.post(protocol::path::kApply, json, true, AKey);
        return parsed([&] { return protocol::parseApplyResult(body); });
    });
}

std::string PoolerClient::Begin()
{
    protocol::TransactionRequest r;
    fillBase(r);
    return perform<std::string>([json = protocol::toJson(r)](Channel& AChannel) {
        // The pooler refuses a begin at once when this client's share of open transactions is
        // taken or no connection is free, rather than holding a worker while it waits; nothing
        // was begun, so it is asked again after a growing pause until the call's own time is up.
        using Kind = protocol::ErrorReply::Kind;
        for (int pause = 100;; pause = std::min(pause * 2, 1000)) {
            try {
                const std::string body = AChannel.post(protocol::path::kBegin, json);
                return parsed([&] { return protocol::parseTransactionResult(body).handle; });
            } catch (const PoolerClientError& e) {
                const bool refused = e.reach() == PoolerClientError::Reach::Answered &&
                                     (e.kind() == Kind::Throttled || e.kind() == Kind::Unavailable);
                const auto wake = std::chrono::steady_clock::now() + std::chrono::milliseconds(pause);
                if (!refused || AChannel.stopped || wake >= AChannel.deadline)
                    throw;
                std::this_thread::sleep_until(wake);
                if (AChannel.stopped)
                    throw;
            }
        }
    });
}

void PoolerClient::Commit(const std::string& AHandle, const std::string& AKey)
{
    protocol::TransactionRequest r;
    fillBase(r);
    r.handle = AHandle;
    perform<bool>([json = protocol::toJson(r), AKey](Channel& AChannel) {
        AChannel.post(protocol::path::kCommit, json, true, AKey);
        return true;
    });
}

void PoolerClient::Rollback(const std::string& AHandle)
{
    protocol::TransactionRequest r;
    fillBase(r);
    r.handle = AHandle;
    perform<bool>([json = protocol::toJson(r)](Channel& AChannel) {
        AChannel.post(protocol::path::kRollback, json);
        return true;
    });
}

} // namespace tervalis::config
