/*
 * Reads the service address and time limit, builds a GET path from a resource and a typed key, and
 * returns the answer as a JSON object. Process-wide overrides are checked first, then the
 * environment, then the configuration file, then the defaults. Each client captures both settings
 * when it is constructed. Get runs the request through cpp-httplib, over HTTPS or plain HTTP,
 * under one overall deadline and a size limit. It turns every failure into a thrown text.
 */
#include "model/lookups/TBrasilAPIClient.h"

#include "config/IniFile.h"
#include "config/TModelConfiguracao.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutex>
#include <QUrl>

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace tervalis::model {

namespace {

// Shared by all clients in the process. An empty gBaseUrl or a zero gTimeoutSeconds means no
// override.
QMutex gOverrideMutex;
QString gBaseUrl;
int gTimeoutSeconds = 0;

// A non-empty environment variable wins. Otherwise the key is read from the configured ini file in
// section kSection, which is opened again on each call.
QString readSetting(const char* aEnvironment, const char* aKey)
{
    const QString fromEnv = qEnvironmentVariable(aEnvironment);
    if (!fromEnv.isEmpty())
        return fromEnv;
    return config::IniFile(config::TModelConfiguracao::FilePath())
        .ReadString(QString::fromLatin1(TBrasilAPIClient::kSection), QString::fromLatin1(aKey));
}

// Marked noreturn so the checks below can end with fail() and no further return.
[[noreturn]] void fail(const QString& aText)
{
    throw std::runtime_error(aText.toStdString());
}

// The service answers errors as {"message": "..."}; its text is what the user needs to see.
QString messageOf(const QJsonObject& aObject)
{
    // A string message is returned as it is. Any other kind is serialized compactly, so a numeric
    // message of 404 shows as {"message":404}.
    const QJsonValue message = aObject.value(QStringLiteral("message"));
    return message.isString()
               ? message.toString()
               : QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("message"), message}})
                                       .toJson(QJsonDocument::Compact));
}

} // namespace

void TBrasilAPIClient::SetBaseUrl(const QString& aUrl)
{
    QMutexLocker lock(&gOverrideMutex);
    gBaseUrl = aUrl;
}

void TBrasilAPIClient::SetTimeoutSeconds(int aSeconds)
{
    QMutexLocker lock(&gOverrideMutex);
    gTimeoutSeconds = aSeconds;
}

QString TBrasilAPIClient::BaseUrl()
{
    {
        // The lock covers only the override. The environment and the file are read after it is
        // released.
        QMutexLocker lock(&gOverrideMutex);
        if (!gBaseUrl.isEmpty())
            return gBaseUrl;
    }
    // A blank or missing setting falls back to kDefaultBaseUrl.
    const QString configured = readSetting(kBaseUrlEnvironment, "BaseUrl").trimmed();
    return configured.isEmpty() ? QString::fromLatin1(kDefaultBaseUrl) : configured;
}

int TBrasilAPIClient::TimeoutSeconds()
{
    {
        QMutexLocker lock(&gOverrideMutex);
        if (gTimeoutSeconds > 0)
            return gTimeoutSeconds;
    }
    bool ok = false;
    // Text that is not a number, or zero or below, falls back to the default. For example, "abc"
    // and "0" both give 10, while " 30 " gives 30.
    const int configured = readSetting(kTimeoutEnvironment, "Timeout").trimmed().toInt(&ok);
    return ok && configured > 0 ? configured : kDefaultTimeoutSeconds;
}

// Settings are read once here. An override set later affects only clients created after it.
TBrasilAPIClient::TBrasilAPIClient() : FBaseUrl(BaseUrl()), FTimeoutSeconds(TimeoutSeconds()) {}

QJsonObject TBrasilAPIClient::Get(const QString& aResource, const QString& aKey) const
{
    const QUrl base(FBaseUrl);
    const QString scheme = base.scheme().toLower();
    // Only http and https with a host are accepted. For example, an ftp address, or one with an
    // empty host, is refused before any connection is made.
    if (!base.isValid() || base.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        fail(QStringLiteral("endereço do serviço inválido: ") + FBaseUrl);
    const bool https = scheme == u"https";

    // A key of dots alone would be read as a path step; encode them too.
    const bool onlyDots = !aKey.isEmpty() && aKey.count(u'.') == aKey.size();
    // Every character except the unreserved ones is encoded, so "a/b" travels as "a%2Fb". The dot
    // is encoded only when the key is made of dots alone, so ".." becomes "%2E%2E" while "a.b"
    // stays as it is.
    const QByteArray segment =
        QUrl::toPercentEncoding(aKey, QByteArray(), onlyDots ? QByteArray(".") : QByteArray());
    // The base path keeps its own encoding and gets one trailing slash. For example, "/api" with
    // resource "cep/v2" gives "/api/cep/v2/" followed by the encoded key.
    QByteArray path = base.path(QUrl::FullyEncoded).toUtf8();
    if (!path.endsWith('/'))
        path += '/';
    path += aResource.toUtf8() + '/' + segment;

    const std::string host = base.host().toStdString();
    // If the address gives no port, the scheme's default is used: 443 or 80.
    const int port = base.port(https ? 443 : 80);
    // One deadline covers the whole request, measured from here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(FTimeoutSeconds);
    std::string body;
    bool timedOut = false;

    // A generic lambda, so the same setup serves both the plain and the TLS client. Redirects are
    // not followed, so the request never leaves the configured host.
    auto get = [&](auto& client) {
        client.set_connection_timeout(FTimeoutSeconds, 0);
        client.set_read_timeout(FTimeoutSeconds, 0);
        client.set_write_timeout(FTimeoutSeconds, 0);
        client.set_follow_location(false);
        // The per-read limits do not bound a service that trickles its answer; stop at the deadline.
        return client.Get(path.toStdString(), [&](const char* aData, size_t aLength) {
            if (std::chrono::steady_clock::now() > deadline) {
                timedOut = true;
                return false;
            }
            body.append(aData, aLength);
            // Reading stops once 1 MiB has been collected. Returning false aborts the transfer,
            // and httplib then reports the request as failed.
            return body.size() < 1024 * 1024;
        });
    };
    // The client lives only inside this lambda. The returned Result holds the response on its own.
    httplib::Result res = [&] {
        if (https) {
            httplib::SSLClient client(host, port);
            client.enable_server_certificate_verification(true);
            return get(client);
        }
        httplib::Client client(host, port);
        return get(client);
    }();
    // Checked before res, because an aborted read also makes res fail, and this message names the
    // real cause.
    if (timedOut)
        fail(QStringLiteral("tempo limite de %1 s esgotado").arg(FTimeoutSeconds));
    if (!res) {
        const auto error = res.error();
        // Read and connection-timeout errors get the time-limit text plus httplib's name for the
        // error.
        if (error == httplib::Error::Read || error == httplib::Error::ConnectionTimeout)
            fail(QStringLiteral("tempo limite de %1 s esgotado ou conexão interrompida (%2)")
                     .arg(FTimeoutSeconds)
                     .arg(QString::fromStdString(httplib::to_string(error))));
        fail(QString::fromStdString(httplib::to_string(error)));
    }

    // The body is parsed before the status is checked, so the service's own message wins. For
    // example, a 404 whose body has a message throws that message, not "HTTP 404".
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &parseError);
    const bool isObject = parseError.error == QJsonParseError::NoError && document.isObject();
    const QJsonObject object = isObject ? document.object() : QJsonObject();
    if (isObject && object.contains(QStringLiteral("message")))
        fail(messageOf(object));
    // A status outside 200 to 299 with no message member throws the bare status code.
    if (res->status < 200 || res->status > 299)
        fail(QStringLiteral("HTTP %1").arg(res->status));
    // A successful status with a body that is not JSON, or is an array, is still refused.
    if (!isObject)
        fail(QStringLiteral("resposta inválida do serviço"));
    return object;
}

} // namespace tervalis::model
