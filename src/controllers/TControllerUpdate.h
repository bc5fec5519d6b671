#pragma once

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace tervalis::controllers {

// Four numbers, major.minor.release.build; "0.0.0.0" means none.
struct TVersion
{
    std::array<std::uint16_t, 4> Parts{0, 0, 0, 0};

    static TVersion Parse(const QString& aText); // anything unreadable gives 0.0.0.0
    QString ToString() const;
    auto operator<=>(const TVersion&) const = default;
};

// What the feed states for one program section.
struct TUpdateFeedEntry
{
    TVersion Version;
    QString Package; // address of the install package
    QString Sha256;  // its digest, hexadecimal
    bool FeedOverHttps = false;
};

// The process's update component: reads the feed ("updates.ini", section per program, key
// "Version"), compares with the running version and installs a published package.
class TControllerUpdate final
{
public:
    static constexpr auto kClassName = "TControllerUpdate";
    static constexpr auto kUnitName = "Tervalis.Controller.Update";
    static inline const QString kKeyName = QStringLiteral("Tervalis.Client");
    static inline const QString kDescricao =
        QStringLiteral("O sistema está sendo atualizado. Por favor aguarde...");
    // The feed address: this environment variable, else appConfig.ini [Update] FeedUrl.
    static constexpr auto kFeedEnvironment = "TERVALIS_UPDATE_URL";

    static TControllerUpdate& Instance();

    // The version compiled into the binary.
    static QString CurrentVersion();
    // The configured feed address; empty when none is configured (no check is then made).
    static QString ConfiguredFeedUrl();
    // Parses the text of a feed; a section without "Version" gives 0.0.0.0.
    static TUpdateFeedEntry ParseFeed(const QByteArray& aIni, const QString& aKeyName);

    void SetUrl(const QString& aUrl) { FUrl = aUrl; }
    void SetKeyName(const QString& aKeyName) { FKeyName = aKeyName; }
    void SetCurrentVersion(const QString& aVersion) { FCurrent = TVersion::Parse(aVersion); }

    // Downloads the feed; true exactly when it announces a greater version. Any failure is false.
    bool CheckForUpdate();
    // What a window does with the feed's answer: whether an update exists and its version.
    using TRespostaFeed = std::function<void(bool aUpdate, const QString& aVersion)>;
    // Reads the feed on a worker and hands the answer to aResposta on the UI thread, unless
    // aReceiver has gone by then; the window never waits for the network. A request made while a
    // read is on its way gets that same answer, so the feed is read once for both.
    void CheckForUpdateAsync(QObject* aReceiver, TRespostaFeed aResposta);
    // True while a background read has not handed its answer over yet.
    bool LendoFeed() const { return !FPedidos.empty(); }
    // The version the feed announced; reads the feed when it has not been read yet.
    QString PublishedVersion();
    // Installs the published package: reads the feed, asks the user, downloads it over HTTPS,
    // checks its SHA-256 against the feed and only then replaces the program's files and restarts.
    // Anything else is refused with a message and nothing is replaced. Returns at once: the
    // network and the files are handled in the background, the questions on the UI thread.
    void Install(const QString& aExeNames, const QString& aDescricao);

    // Moves every file under aStaged to the same place under aTarget, all or nothing: each file
    // it replaces is kept aside until all new ones are in place, and any failure puts every file
    // back as it was before raising the error.
    static void InstalarArquivos(const QString& aStaged, const QString& aTarget);

    // Where the package is unpacked (the executable's directory unless set) and how the program is
    // restarted afterwards; tests replace both.
    void SetInstallDirectory(const QString& aDir) { FInstallDir = aDir; }
    void SetRestart(std::function<void()> aRestart) { FRestart = std::move(aRestart); }

    // Forgets what was read (tests).
    void Reset();

private:
    TControllerUpdate() = default;
    static bool fetch(const QString& aUrl, QByteArray& aBody, QString& aError);
    // Reads and parses the feed; no member is touched, so a worker may run it.
    static bool lerFeed(const QString& aUrl, const QString& aKeyName, TUpdateFeedEntry& aEntry);
    void entregar(const TUpdateFeedEntry& aEntry, bool aLido);
    // The install once the feed has answered: checks, asks, then hands the rest to a worker.
    void instalarPublicado(bool aUpdate, const QString& aDescricao);
    // Downloads, checks and swaps the package; the error the user reads, empty when installed.
    static QString baixarEInstalar(const TUpdateFeedEntry& aEntry, const QString& aTarget);

    QString FUrl;
    QString FKeyName = kKeyName;
    TVersion FCurrent;
    TUpdateFeedEntry FEntry;
    bool FRead = false;
    std::atomic_bool FChecking{false};
    struct TPedidoFeed;
    std::vector<std::shared_ptr<TPedidoFeed>> FPedidos; // waiting for the read on its way (UI thread)
    QString FInstallDir;
    std::function<void()> FRestart;
};

} // namespace tervalis::controllers
