#pragma once

#include <QJsonObject>
#include <QString>

namespace tervalis::model {

// Minimal client of the public BrasilAPI service: one GET of a resource below the configured base
// address, answered with a JSON object. Every failure (network, time limit, HTTP status, body that
// is not a JSON object, a "message" member) is thrown as std::runtime_error with its text; the
// lookup models wrap it in their own message.
class TBrasilAPIClient final
{
public:
    static constexpr auto kDefaultBaseUrl = "https://brasilapi.com.br/api/";
    static constexpr int kDefaultTimeoutSeconds = 10;
    // Settings: environment first, then appConfig.ini section "BrasilAPI" (keys "BaseUrl" and
    // "Timeout", the latter in whole seconds), then the defaults above.
    static constexpr auto kBaseUrlEnvironment = "TERVALIS_BRASILAPI_URL";
    static constexpr auto kTimeoutEnvironment = "TERVALIS_BRASILAPI_TIMEOUT";
    static constexpr auto kSection = "BrasilAPI";

    // Process-wide overrides (tests); an empty text / zero restores the configured value.
    static void SetBaseUrl(const QString& aUrl);
    static void SetTimeoutSeconds(int aSeconds);
    static QString BaseUrl();
    static int TimeoutSeconds();

    TBrasilAPIClient();

    // aResource is a fixed path ("cep/v2"); aKey is typed text and travels as one percent-encoded
    // path segment, so it can never reach another resource.
    QJsonObject Get(const QString& aResource, const QString& aKey) const;

private:
    QString FBaseUrl;
    int FTimeoutSeconds;
};

} // namespace tervalis::model
