/*
 * Checks a remote INI feed for a newer published version of the program and installs it. fetch
 * downloads over HTTP or HTTPS with cpp-httplib, and ParseFeed keeps the section named by the key.
 * The result is compared with the running version. CheckForUpdate reads the feed in the calling
 * thread; CheckForUpdateAsync queues requests in FPedidos, and entregar answers them all on the
 * main thread. Both store what was read in FEntry. Install reads the feed again, requires HTTPS
 * and a SHA-256, and asks the user. A worker then downloads the package, checks its digest,
 * unpacks it with tar into a staging folder inside the target, swaps the files all or nothing, and
 * restarts the program.
 */
#include "controllers/TControllerUpdate.h"

#include "config/IniFile.h"
#include "config/TModelConfiguracao.h"
#include "core/ExceptionTervalis.h"
#include "core/THDMessageDlg.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUrl>

#include <httplib.h>

#include <filesystem>
#include <system_error>

#ifndef TERVALIS_VERSION
// Without a build-supplied version, CurrentVersion reports 0.0.0.0.
#define TERVALIS_VERSION "0.0.0.0"
#endif

namespace tervalis::controllers {

namespace {

const QString kTitle = QStringLiteral("Atualização do Sistema");

// An OK-only box under the update title, used for "no update", refusals and failures.
void aviso(const QString& aBody, core::TMsgIcon aIcon = core::TMsgIcon::Attention)
{
    core::THDMessageDlg::New()
        ->MsgTitle(kTitle)
        ->MsgQuestion(QString())
        ->MsgBody(aBody)
        ->MsgIcon(aIcon)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

} // namespace

TVersion TVersion::Parse(const QString& aText)
{
    TVersion v;
    const QStringList parts = aText.trimmed().split(u'.');
    if (parts.size() != 4)
        return v;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint n = parts[i].trimmed().toUInt(&ok);
        // Returns a fresh value rather than v, so parts already read never survive a later bad
        // part.
        if (!ok || n > 0xFFFF)
            return TVersion{};
        v.Parts[static_cast<size_t>(i)] = static_cast<std::uint16_t>(n);
    }
    return v;
}

QString TVersion::ToString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(Parts[0]).arg(Parts[1]).arg(Parts[2]).arg(Parts[3]);
}

TControllerUpdate& TControllerUpdate::Instance()
{
    static TControllerUpdate instance;
    return instance;
}

QString TControllerUpdate::CurrentVersion()
{
    return TVersion::Parse(QString::fromLatin1(TERVALIS_VERSION)).ToString();
}

QString TControllerUpdate::ConfiguredFeedUrl()
{
    // An empty variable counts as unset, so the config file is read instead.
    const QString fromEnv = qEnvironmentVariable(kFeedEnvironment);
    if (!fromEnv.isEmpty())
        return fromEnv;
    return config::IniFile(config::TModelConfiguracao::FilePath())
        .ReadString(QStringLiteral("Update"), QStringLiteral("FeedUrl"));
}

TUpdateFeedEntry TControllerUpdate::ParseFeed(const QByteArray& aIni, const QString& aKeyName)
{
    TUpdateFeedEntry entry;
    // Starts false, so keys that come before any section header are ignored.
    bool inSection = false;
    // Accepts CRLF, LF or CR line endings.
    const QStringList lines = QString::fromUtf8(aIni).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The section name is matched without regard to case. A section repeated later in the
            // text is read again, and its keys overwrite earlier ones.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(aKeyName, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines with no '=' (-1) and lines with an empty key ('=' at position 0).
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // Splits at the first '=' only, so a Package address may itself contain '='.
        const QString value = line.mid(eq + 1).trimmed();
        if (key.compare(QStringLiteral("Version"), Qt::CaseInsensitive) == 0)
            entry.Version = TVersion::Parse(value);
        else if (key.compare(QStringLiteral("Package"), Qt::CaseInsensitive) == 0)
            entry.Package = value;
        else if (key.compare(QStringLiteral("SHA256"), Qt::CaseInsensitive) == 0)
            entry.Sha256 = value.toLower();
    }
    return entry;
}

bool TControllerUpdate::fetch(const QString& aUrl, QByteArray& aBody, QString& aError)
{
    const QUrl url(aUrl);
    const QString scheme = url.scheme().toLower();
    // Only http and https addresses with a host are fetched.
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        aError = QStringLiteral("endereço inválido");
        return false;
    }
    const bool https = scheme == u"https";
    const std::string host = url.host().toStdString();
    // An explicit port wins; otherwise 443 for https and 80 for http.
    const int port = url.port(https ? 443 : 80);
    std::string path = url.path(QUrl::FullyEncoded).toStdString();
    if (path.empty())
        path = "/";
    if (url.hasQuery())
        path += "?" + url.query(QUrl::FullyEncoded).toStdString();

    // A generic lambda, so the same timeouts (connect 3 s, read 10 s, write 5 s) apply to both the
    // plain and the TLS client.
    auto get = [&](auto& client) {
        client.set_connection_timeout(3, 0);
        client.set_read_timeout(10, 0);
        client.set_write_timeout(5, 0);
        return client.Get(path.c_str());
    };
    httplib::Result res = [&] {
        if (https) {
            httplib::SSLClient client(host, port);
            client.enable_server_certificate_verification(true);
            return get(client);
        }
        httplib::Client client(host, port);
        return get(client);
    }();
    // A false result means the request never got a response, such as a refused connection or
    // timeout; httplib names the error.
    if (!res) {
        aError = QString::fromStdString(httplib::to_string(res.error()));
        return false;
    }
    // Only 2xx is accepted; a 3xx redirect is reported as an error like 4xx or 5xx.
    if (res->status > 299 || res->status < 200) {
        aError = QStringLiteral("HTTP %1").arg(res->status);
        return false;
    }
    aBody = QByteArray::fromStdString(res->body);
    return true;
}

bool TControllerUpdate::lerFeed(const QString& aUrl, const QString& aKeyName, TUpdateFeedEntry& aEntry)
{
    // No address means no network access and no check.
    if (aUrl.isEmpty())
        return false;
    QByteArray body;
    QString error;
    if (!fetch(aUrl, body, error))
        return false;
    aEntry = ParseFeed(body, aKeyName);
    // Recorded so instalarPublicado can refuse a package announced by a plain-HTTP feed.
    aEntry.FeedOverHttps = QUrl(aUrl).scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
    return true;
}

bool TControllerUpdate::CheckForUpdate()
{
    // One check at a time; a second caller gets "no update" at once.
    if (FChecking.exchange(true))
        return false;
    // Clears FChecking on every way out, including the early return when the read fails.
    struct Release
    {
        std::atomic_bool& Flag;
        ~Release() { Flag = false; }
    } release{FChecking};

    TUpdateFeedEntry entry;
    if (!lerFeed(FUrl, FKeyName, entry))
        return false;
    // FEntry is replaced only after a successful read, so a failed read keeps the previous entry.
    FEntry = entry;
    FRead = true;
    return FEntry.Version > FCurrent;
}

struct TControllerUpdate::TPedidoFeed
{
    QPointer<QObject> Receiver;
    TRespostaFeed Resposta;
};

void TControllerUpdate::CheckForUpdateAsync(QObject* aReceiver, TRespostaFeed aResposta)
{
    // A non-empty queue means a read is already running; the new request waits for its answer.
    const bool lendo = !FPedidos.empty();
    FPedidos.push_back(std::make_shared<TPedidoFeed>(TPedidoFeed{aReceiver, std::move(aResposta)}));
    if (lendo)
        return;
    // Copied on this thread so the worker reads no member that the main thread may change; lerFeed
    // is static.
    const QString url = FUrl;
    const QString chave = FKeyName;
    QThreadPool::globalInstance()->start([this, url, chave] {
        TUpdateFeedEntry entry;
        const bool lido = lerFeed(url, chave, entry);
        // The answer is applied where the windows live.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this, entry, lido] { entregar(entry, lido); },
            Qt::QueuedConnection);
    });
}

// Runs on the main thread, queued from the worker.
void TControllerUpdate::entregar(const TUpdateFeedEntry& aEntry, bool aLido)
{
    if (aLido) {
        FEntry = aEntry;
        FRead = true;
    }
    // A failed read and a version that is not newer both answer false; the version text is empty
    // only on failure.
    const bool update = aLido && aEntry.Version > FCurrent;
    const QString versao = aLido ? aEntry.Version.ToString() : QString();
    // Empties the queue before the callbacks run, so a callback that asks again starts a new read.
    const auto pedidos = std::exchange(FPedidos, {});
    for (const auto& pedido : pedidos)
        if (pedido->Receiver && pedido->Resposta)
            pedido->Resposta(update, versao);
}

QString TControllerUpdate::PublishedVersion()
{
    if (!FRead || FEntry.Version == TVersion{})
        CheckForUpdate();
    return FEntry.Version.ToString();
}

void TControllerUpdate::Reset()
{
    FEntry = {};
    FRead = false;
}

void TControllerUpdate::Install(const QString& aExeNames, const QString& aDescricao)
{
    Q_UNUSED(aExeNames); // every file of the package is installed
    // The feed is read again, in the background; the install goes on when it answers.
    CheckForUpdateAsync(QCoreApplication::instance(), [this, aDescricao](bool aUpdate, const QString&) {
        instalarPublicado(aUpdate, aDescricao);
    });
}

void TControllerUpdate::instalarPublicado(bool aUpdate, const QString& aDescricao)
{
    if (!aUpdate) {
        aviso(QStringLiteral("Nenhuma atualização disponível."), core::TMsgIcon::Message);
        return;
    }
    // Exactly 64 lowercase hex digits; ParseFeed has already lowercased the feed's value.
    static const QRegularExpression hex64(QStringLiteral("^[0-9a-f]{64}$"));
    const QUrl package(FEntry.Package);
    if (!FEntry.FeedOverHttps || package.scheme().toLower() != u"https" || package.host().isEmpty() ||
        !hex64.match(FEntry.Sha256).hasMatch()) {
        aviso(QStringLiteral(
                  "Atualização recusada: o pacote precisa ser publicado por HTTPS com o seu SHA-256. "
                  "Nada foi alterado."),
              core::TMsgIcon::Error);
        return;
    }
    // Nothing is downloaded unless the user confirms.
    const bool confirma = core::THDMessageDlg::New()
                              ->MsgTitle(kTitle)
                              ->MsgQuestion(QStringLiteral("Deseja atualizar o sistema agora?"))
                              ->MsgBody(QStringLiteral("Versão disponível: ") + FEntry.Version.ToString())
                              ->MsgIcon(core::TMsgIcon::Question)
                              ->MsgType(core::TMsgType::Question)
                              ->DisplayQuestion();
    if (!confirma)
        return;
    core::THDMessageDlg::New()
        ->MsgTitle(kTitle)
        ->MsgQuestion(QString())
        ->MsgBody(aDescricao)
        ->MsgIcon(core::TMsgIcon::Message)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();

    // Download, check and swap on a worker; the window keeps answering meanwhile.
    const TUpdateFeedEntry entry = FEntry;
    const QString target = FInstallDir.isEmpty() ? QCoreApplication::applicationDirPath() : FInstallDir;
    QThreadPool::globalInstance()->start([this, entry, target] {
        const QString erro = baixarEInstalar(entry, target);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, erro] {
                // The result is handled on the main thread. An error is shown; otherwise the
                // injected restart runs, or a new process of the same executable starts and this
                // one quits.
                if (!erro.isEmpty()) {
                    aviso(erro, core::TMsgIcon::Error);
                } else if (FRestart) {
                    FRestart();
                } else {
                    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
                    QCoreApplication::quit();
                }
            },
            Qt::QueuedConnection);
    });
}

QString TControllerUpdate::baixarEInstalar(const TUpdateFeedEntry& aEntry, const QString& aTarget)
{
    QByteArray body;
    QString error;
    if (!fetch(aEntry.Package, body, error))
        return QStringLiteral("Erro ao baixar a atualização. Erro: ") + error +
               QStringLiteral(". Nada foi alterado.");
    // Lowercase hex digest, compared exactly with the feed's lowercased value.
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    if (digest != aEntry.Sha256)
        return QStringLiteral("Atualização recusada: o SHA-256 do pacote não confere. Nada foi alterado.");

    // Inside the target so the later renames stay on one file system. QTemporaryDir deletes the
    // folder and its contents when it goes out of scope, on success and on failure.
    QTemporaryDir staging(QDir(aTarget).filePath(QStringLiteral(".update-XXXXXX")));
    if (!staging.isValid())
        return QStringLiteral("Erro ao preparar a atualização. Nada foi alterado.");
    const QString archive = QDir(staging.path()).filePath(QStringLiteral("package.tar.gz"));
    {
        QFile f(archive);
        // A short write also fails. The block closes the file before tar reads it.
        if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size())
            return QStringLiteral("Erro ao gravar a atualização. Nada foi alterado.");
    }
    // Unpacked beside, then moved over: a broken archive replaces nothing. GNU tar refuses
    // members that climb out with "..".
    const QString unpacked = QDir(staging.path()).filePath(QStringLiteral("files"));
    QDir().mkpath(unpacked);
    QProcess tar;
    // The unpacked files get the running user as owner and default permissions, not those stored
    // in the archive.
    tar.start(QStringLiteral("tar"),
              {QStringLiteral("-xzf"), archive, QStringLiteral("-C"), unpacked,
               QStringLiteral("--no-same-owner"), QStringLiteral("--no-same-permissions")});
    // Waits at most two minutes. A missing tar, a crash or a nonzero exit code all refuse the
    // update.
    if (!tar.waitForFinished(120000) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0)
        return QStringLiteral("Erro ao descompactar a atualização. Nada foi alterado.");
    try {
        InstalarArquivos(unpacked, aTarget);
    } catch (const core::ExceptionTervalis& e) {
        // The message of InstalarArquivos, which has already restored every file.
        return e.AMessage();
    }
    return {};
}

void TControllerUpdate::InstalarArquivos(const QString& aStaged, const QString& aTarget)
{
    namespace fs = std::filesystem;
    struct TTroca
    {
        fs::path Destino;
        fs::path Antigo; // the replaced file, kept aside; empty when the file is new
    };
    QStringList relativos;
    // Walks every file, hidden ones included, in all subfolders; the paths are sorted so the
    // install order does not depend on the walk.
    QDirIterator it(aStaged, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        relativos << QDir(aStaged).relativeFilePath(it.next());
    relativos.sort();

    std::vector<TTroca> feitas;
    std::vector<fs::path> pastasNovas;
    // Undoes in reverse order. New files are removed and replaced files are renamed back from
    // their ".old" copy. Then the created folders are removed innermost first; removing a
    // non-empty folder fails quietly through ec.
    auto desfazer = [&] {
        std::error_code ec;
        for (auto t = feitas.rbegin(); t != feitas.rend(); ++t) {
            if (t->Antigo.empty())
                fs::remove(t->Destino, ec);
            else
                fs::rename(t->Antigo, t->Destino, ec);
        }
        for (auto p = pastasNovas.rbegin(); p != pastasNovas.rend(); ++p)
            fs::remove(*p, ec); // only when still empty
    };
    // Restores everything, then throws, so a call to it never returns.
    auto falhou = [&](const QString& aRelativo, const std::error_code& aErro) {
        desfazer();
        throw core::ExceptionTervalis(QStringLiteral("Erro ao instalar o arquivo ") + aRelativo +
                                          QStringLiteral(": ") + QString::fromLocal8Bit(aErro.message()) +
                                          QStringLiteral(". Nenhum arquivo foi alterado."),
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    };

    for (const QString& relativo : relativos) {
        const fs::path origem = QDir(aStaged).filePath(relativo).toStdString();
        const fs::path destino = QDir(aTarget).filePath(relativo).toStdString();
        std::error_code ec;
        std::vector<fs::path> faltam;
        // Collects the missing ancestors of the file's folder, innermost first. For target/a/b/f
        // with only target existing, this gives target/a/b and then target/a.
        for (fs::path p = destino.parent_path(); !p.empty() && !fs::exists(p, ec); p = p.parent_path())
            faltam.push_back(p);
        fs::create_directories(destino.parent_path(), ec);
        if (ec)
            falhou(relativo, ec);
        // Outermost first, so that undoing in reverse removes the innermost first.
        pastasNovas.insert(pastasNovas.end(), faltam.rbegin(), faltam.rend());
        TTroca troca{destino, {}};
        // symlink_status, so a symlink at the destination counts as present even when its target
        // is missing.
        if (fs::exists(fs::symlink_status(destino, ec))) {
            // A copy, so the file in place stays whole until the new one replaces it in one step.
            troca.Antigo = destino.string() + ".old";
            // A copy that reports failure without an error code is given io_error, so the message
            // has a cause.
            if (!fs::copy_file(destino, troca.Antigo, fs::copy_options::overwrite_existing, ec) || ec)
                falhou(relativo, ec ? ec : std::make_error_code(std::errc::io_error));
        }
        // Same file system (the staging folder lies inside the target), so this is atomic; a
        // running executable is replaced by name and keeps running from its old file.
        fs::rename(origem, destino, ec);
        if (ec) {
            std::error_code ignorado;
            // This file is not yet in feitas, so desfazer will not touch its backup; it is removed
            // here, and the original is still in place.
            if (!troca.Antigo.empty())
                fs::remove(troca.Antigo, ignorado);
            falhou(relativo, ec);
        }
        // Recorded only after its rename succeeded, so undo touches only files that were swapped.
        feitas.push_back(std::move(troca));
    }
    // Every file is in place, so the backups are dropped; failures here are ignored.
    for (const TTroca& t : feitas) {
        std::error_code ec;
        if (!t.Antigo.empty())
            fs::remove(t.Antigo, ec);
    }
}

} // namespace tervalis::controllers
