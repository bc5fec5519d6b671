#pragma once

#include "config/PoolerClient.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tervalis::config {

// Further poolers a client may use when the configured one does not answer: the optional
// "PoolerFallback" entry of appConfig.ini, "host:port" items separated by ';' or ',' (a missing
// port means the configured one). The process remembers which pooler last answered, so new
// connections do not wait on a dead one first.
class PoolerFallback final
{
public:
    static constexpr auto kKey = "PoolerFallback";

    // The configured pooler first, then the fallbacks; duplicates dropped.
    static std::vector<PoolerSettings> Candidates(const PoolerSettings& AMain, const QString& AFallback);
    // Reads the entry from appConfig.ini (empty when absent).
    static QString Read();

    // A client on the first candidate that answers `AActivate`, starting with the one that answered
    // last. A pooler that answered with an error (wrong credentials, say) is the answer: only one
    // that cannot be reached is passed over. Throws the last failure when none answers.
    static std::shared_ptr<PoolerClient> Connect(const std::vector<PoolerSettings>& ACandidates,
                                                 const std::function<void(PoolerClient&)>& AActivate);
    // `AFailed` did not answer: the next connection starts after it.
    static void PassOver(const std::vector<PoolerSettings>& ACandidates, const PoolerClient& AFailed);
};

} // namespace tervalis::config
