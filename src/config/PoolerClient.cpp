#include "config/PoolerClient.h"

#include "protocol/Codec.h"
#include "protocol/GzipStream.h"

#include <httplib.h>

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

} // namespace

PoolerClient::PoolerClient(PoolerSettings ASettings) : FSettings(std::move(ASettings))
{
    FHttp = std::make_unique<httplib::Client>(FSettings.host, FSettings.port);
    FHttp->set_keep_alive(true);
    // Small request/answer pairs on a kept-alive connection: Nagle would hold each one back.
    FHttp->set_tcp_nodelay(true);
    FHttp->set_connection_timeout(std::chrono::milliseconds(FSettings.connectTimeoutMs));
    FHttp->set_read_timeout(std::chrono::milliseconds(FSettings.readTimeoutMs));
    FHttp->set_write_timeout(std::chrono::milliseconds(FSettings.readTimeoutMs));
    // Asking for gzip answers; big request bodies are compressed in send().
    FHttp->set_decompress(true);
    if (FSettings.auth == AuthMode::Basic)
        FHttp->set_basic_auth(FSettings.user, FSettings.password);
}

PoolerClient::~PoolerClient() = default;

void PoolerClient::fillBase(protocol::RequestBase& ABase) const
{
    if (ABase.pooler.empty())
        ABase.pooler = FSettings.poolerName;
    if (FSettings.auth == AuthMode::Token && FSettings.tokenPlace == TokenPlace::Request)
        ABase.token = FSettings.token;
}

void PoolerClient::fetchToken()
{
    const std::string body =
        post(protocol::path::kToken, protocol::toJson(protocol::TokenRequest{FSettings.key}), false);
    try {
        FBearer = protocol::parseTokenResult(body).token;
    } catch (const protocol::ProtocolError& e) {
        throw PoolerClientError(std::string("resposta inválida do servidor: ") + e.what());
    }
}

std::string PoolerClient::post(const char* APath, const std::string& AJson, bool AAuthorised)
{
    std::string text;
    send(APath, AJson, AAuthorised, [&](std::string_view ABytes) { text.append(ABytes); });
    return text;
}

void PoolerClient::send(const char* APath, const std::string& AJson, bool AAuthorised,
                        const std::function<void(std::string_view)>& AOnBody)
{
    if (AAuthorised && FSettings.auth == AuthMode::Bearer && FBearer.empty())
        fetchToken();
    const char* charset = protocol::charsetName(FSettings.encoding);
    for (int attempt = 0;; ++attempt) {
        httplib::Request req;
        req.method = "POST";
        req.path = APath;
        req.headers = {{"Accept-Charset", charset},
                       {"Accept", "application/json"},
                       {"Content-Type", std::string("application/json; charset=") + charset}};
        if (FSettings.compression)
            req.headers.emplace("Accept-Encoding", "gzip, deflate");
        if (AAuthorised && FSettings.auth == AuthMode::Bearer)
            req.headers.emplace("Authorization", "Bearer " + FBearer);
        if (AAuthorised && FSettings.auth == AuthMode::Token && FSettings.tokenPlace == TokenPlace::Header)
            req.headers.emplace("Authorization", "Token " + FSettings.token);
        req.body = protocol::fromUtf8(AJson, FSettings.encoding);
        // Only bodies past a few packets are worth compressing.
        if (FSettings.compression && req.body.size() >= 4096) {
            req.body = protocol::GzipStream().add(req.body, true);
            req.headers.emplace("Content-Encoding", "gzip");
        }

        // A good answer's body goes to AOnBody piece by piece as it arrives (in UTF-8); any other
        // is kept whole for its error text.
        int status = 0;
        std::optional<protocol::TextEncoding> encoding;
        std::string other;
        std::string failure; // why a good answer could not be taken
        req.response_handler = [&](const httplib::Response& ARes) {
            status = ARes.status;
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
        if (!FHttp->send(req, res, error)) {
            if (!failure.empty())
                throw PoolerClientError(std::string("resposta inválida do servidor: ") + failure);
            const bool notReached =
                error == httplib::Error::Connection || error == httplib::Error::ConnectionTimeout;
            throw PoolerClientError(transportText(error, FSettings),
                                    notReached ? PoolerClientError::Reach::NotReached
                                               : PoolerClientError::Reach::NoAnswer);
        }
        if (status == 200)
            return;
        // An expired bearer token is renewed once.
        if (status == 401 && AAuthorised && FSettings.auth == AuthMode::Bearer && attempt == 0) {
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
    const std::string body = post(protocol::path::kPoolers, protocol::toJson(r));
    return parsed([&] { return protocol::parsePoolerList(body).names; });
}

protocol::QueryResult PoolerClient::Query(protocol::StatementRequest ARequest)
{
    fillBase(ARequest);
    // Read while it arrives: a big result is mostly parsed by the time its last rows are in.
    protocol::QueryResultStream stream;
    send(protocol::path::kQuery, protocol::toJson(ARequest), true,
         [&](std::string_view ABytes) { stream.feed(ABytes); });
    return parsed([&] { return stream.finish(); });
}

protocol::ExecuteResult PoolerClient::Execute(protocol::StatementRequest ARequest)
{
    fillBase(ARequest);
    const std::string body = post(protocol::path::kExecute, protocol::toJson(ARequest));
    return parsed([&] { return protocol::parseExecuteResult(body); });
}

protocol::ApplyResult PoolerClient::Apply(protocol::ApplyRequest ARequest)
{
    fillBase(ARequest);
    const std::string body = post(protocol::path::kApply, protocol::toJson(ARequest));
    return parsed([&] { return protocol::parseApplyResult(body); });
}

std::string PoolerClient::Begin()
{
    protocol::TransactionRequest r;
    fillBase(r);
    const std::string body = post(protocol::path::kBegin, protocol::toJson(r));
    return parsed([&] { return protocol::parseTransactionResult(body).handle; });
}

void PoolerClient::Commit(const std::string& AHandle)
{
    protocol::TransactionRequest r;
    fillBase(r);
    r.handle = AHandle;
    post(protocol::path::kCommit, protocol::toJson(r));
}

void PoolerClient::Rollback(const std::string& AHandle)
{
    protocol::TransactionRequest r;
    fillBase(r);
    r.handle = AHandle;
    post(protocol::path::kRollback, protocol::toJson(r));
}

} // namespace tervalis::config
