/*
 * Picks which pooler address a connection uses, among the configured pooler and the fallback
 * addresses read from the configuration file. Candidates builds the list with the main pooler
 * first; Connect tries the list in a round, starting from a preference index shared by the whole
 * process and updating it to whichever pooler accepted; PassOver moves that preference past a
 * pooler that failed.
 */
#include "config/PoolerFallback.h"

#include "config/IniFile.h"
#include "config/TModelConfiguracao.h"

#include <QRegularExpression>

#include <atomic>

namespace tervalis::config {

namespace {
// Index into the candidates of the pooler that answered last (shared by every connection).
std::atomic<std::size_t> gPreferred{0};

bool sameAddress(const PoolerSettings& A, const PoolerSettings& B)
{
    return A.host == B.host && A.port == B.port;
}
} // namespace

std::vector<PoolerSettings> PoolerFallback::Candidates(const PoolerSettings& AMain, const QString& AFallback)
{
    std::vector<PoolerSettings> out{AMain};
    const QStringList items =
        AFallback.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        PoolerSettings s = AMain;
        // The last colon starts the port: "db2:8081" gives host "db2" and port 8081; an item
        // without a colon keeps the main pooler's port.
        const qsizetype colon = item.lastIndexOf(u':');
        s.host = (colon < 0 ? item : item.left(colon)).trimmed().toStdString();
        if (colon >= 0) {
            bool ok = false;
            const int port = item.mid(colon + 1).trimmed().toInt(&ok);
            if (!ok || port <= 0 || port > 65535)
                continue; // a broken item is skipped; the configured pooler still works
            s.port = port;
        }
        if (s.host.empty())
            continue;
        // An address already listed, the main one included, is dropped, so the earlier entry wins.
        bool seen = false;
        for (const PoolerSettings& o : out)
            seen = seen || sameAddress(o, s);
        if (!seen)
            out.push_back(std::move(s));
    }
    return out;
}

QString PoolerFallback::Read()
{
    // A missing file or key reads as an empty string, which Candidates turns into the main pooler
    // alone.
    return IniFile(TModelConfiguracao::FilePath())
        .ReadString(QString::fromLatin1(TModelConfiguracao::kSection), QString::fromLatin1(kKey))
        .trimmed();
}

std::shared_ptr<PoolerClient> PoolerFallback::Connect(const std::vector<PoolerSettings>& ACandidates,
                                                      const std::function<void(PoolerClient&)>& AActivate)
{
    const std::size_t n = ACandidates.size();
    // With a single candidate the index is always 0 and the shared preference is never touched.
    const std::size_t start = n > 1 ? gPreferred.load() % n : 0;
    for (std::size_t k = 0;; ++k) {
        const std::size_t i = (start + k) % n;
        try {
            auto client = std::make_shared<PoolerClient>(ACandidates[i]);
            AActivate(*client);
            if (n > 1)
                gPreferred = i;
            return client;
        } catch (const PoolerClientError& e) {
            // Only NotReached and NoAnswer move on to the next candidate; after all n have been
            // tried, the last error is thrown. With n 3 and start 2, the order is 2, 0, 1.
            if (e.reach() == PoolerClientError::Reach::Answered ||
                e.reach() == PoolerClientError::Reach::TimedOut || k + 1 >= n)
                throw;
        }
    }
}

void PoolerFallback::PassOver(const std::vector<PoolerSettings>& ACandidates, const PoolerClient& AFailed)
{
    const std::size_t n = ACandidates.size();
    for (std::size_t i = 0; i < n; ++i)
        if (sameAddress(ACandidates[i], AFailed.Settings())) {
            std::size_t expected = i;
            // Advances only while the preference still points at the failed pooler, so a newer
            // choice made by another connection is kept; with n 3, a failure at 2 moves it to 0.
            gPreferred.compare_exchange_strong(expected, (i + 1) % n);
        }
}

} // namespace tervalis::config
