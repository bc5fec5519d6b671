#include "config/PoolerClient.h"

#include "protocol/Codec.h"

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
    // Asking for gzip answers; the bodies we send are small.
    FHttp->set_decompress(true);
    FHttp->set_compress(FSettings.compression);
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
    const std::string body = post(protocol::path::kToken, protocol::toJson(protocol::TokenRequest{FSettings.key}), false);
    try {
        FBearer = protocol::parseTokenResult(body).token;
    } catch (const protocol::ProtocolError& e) {
        throw PoolerClientError(std::string("resposta inválida do servidor: ") + e.what());
    }
}

std::string PoolerClient::post(const char* APath, const std::string& AJson, bool AAuthorised)
{
    if (AAuthorised && FSettings.auth == AuthMode::Bearer && FBearer.empty())
        fetchToken();
    const char* charset = protocol::charsetName(FSettings.encoding);
    for (int attempt = 0;; ++attempt) {
        httplib::Headers headers{{"Accept-Charset", charset}, {"Accept", "application/json"}};
        if (FSettings.compression)
            headers.emplace("Accept-Encoding", "gzip, deflate");
        if (AAuthorised && FSettings.auth == AuthMode::Bearer)
            headers.emplace("Authorization", "Bearer " + FBearer);
        if (AAuthorised && FSettings.auth == AuthMode::Token && FSettings.tokenPlace == TokenPlace::Header)
            headers.emplace("Authorization", "Token " + FSettings.token);
        const std::string body = protocol::fromUtf8(AJson, FSettings.encoding);
        auto res = FHttp->Post(APath, headers, body, std::string("application/json; charset=") + charset);
        if (!res)
            throw PoolerClientError(transportText(res.error(), FSettings));
        std::string text;
        try {
            const std::string cs = charsetOf(res->get_header_value("Content-Type"));
            const auto enc = cs.empty() ? std::optional(protocol::TextEncoding::Utf8) : protocol::encodingFromCharset(cs);
            text = protocol::toUtf8(res->body, enc.value_or(protocol::TextEncoding::Utf8));
        } catch (const std::exception& e) {
            throw PoolerClientError(std::string("resposta inválida do servidor: ") + e.what());
        }
        if (res->status == 200)
            return text;
        // An expired bearer token is renewed once.
        if (res->status == 401 && AAuthorised && FSettings.auth == AuthMode::Bearer && attempt == 0) {
            fetchToken();
            continue;
        }
        std::string message;
        try {
            message = protocol::parseErrorReply(text).message;
        } catch (const std::exception&) {
        }
        if (message.empty())
            message = "resposta inesperada do servidor (HTTP " + std::to_string(res->status) + ")";
        throw PoolerClientError(message);
    }
}

namespace {
template <typename F>
auto parsed(F&& AParse) -> decltype(AParse())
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
    const std::string body = post(protocol::path::kQuery, protocol::toJson(ARequest));
    return parsed([&] { return protocol::parseQueryResult(body); });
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
