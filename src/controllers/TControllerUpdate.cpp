#include "controllers/TControllerUpdate.h"

#include "config/IniFile.h"
#include "config/TModelConfiguracao.h"
#include "core/THDMessageDlg.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <httplib.h>

#ifndef TERVALIS_VERSION
#define TERVALIS_VERSION "0.0.0.0"
#endif

namespace tervalis::controllers {

namespace {

const QString kTitle = QStringLiteral("Atualização do Sistema");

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
    const QString fromEnv = qEnvironmentVariable(kFeedEnvironment);
    if (!fromEnv.isEmpty())
        return fromEnv;
    return config::IniFile(config::TModelConfiguracao::FilePath())
        .ReadString(QStringLiteral("Update"), QStringLiteral("FeedUrl"));
}

TUpdateFeedEntry TControllerUpdate::ParseFeed(const QByteArray& aIni, const QString& aKeyName)
{
    TUpdateFeedEntry entry;
    bool inSection = false;
    const QStringList lines = QString::fromUtf8(aIni).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(aKeyName, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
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

bool TControllerUpdate::fetch(const QString& aUrl, QByteArray& aBody, QString& aError) const
{
    const QUrl url(aUrl);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        aError = QStringLiteral("endereço inválido");
        return false;
    }
    const bool https = scheme == u"https";
    const std::string host = url.host().toStdString();
    const int port = url.port(https ? 443 : 80);
    std::string path = url.path(QUrl::FullyEncoded).toStdString();
    if (path.empty())
        path = "/";
    if (url.hasQuery())
        path += "?" + url.query(QUrl::FullyEncoded).toStdString();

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
    if (!res) {
        aError = QString::fromStdString(httplib::to_string(res.error()));
        return false;
    }
    if (res->status > 299 || res->status < 200) {
        aError = QStringLiteral("HTTP %1").arg(res->status);
        return false;
    }
    aBody = QByteArray::fromStdString(res->body);
    return true;
}

bool TControllerUpdate::CheckForUpdate()
{
    // One check at a time; a second caller gets "no update" at once.
    if (FChecking.exchange(true))
        return false;
    struct Release
    {
        std::atomic_bool& Flag;
        ~Release() { Flag = false; }
    } release{FChecking};

    if (FUrl.isEmpty())
        return false;
    QByteArray body;
    QString error;
    if (!fetch(FUrl, body, error))
        return false;
    FEntry = ParseFeed(body, FKeyName);
    FEntry.FeedOverHttps = QUrl(FUrl).scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
    FRead = true;
    return FEntry.Version > FCurrent;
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
    if (!CheckForUpdate()) {
        aviso(QStringLiteral("Nenhuma atualização disponível."), core::TMsgIcon::Message);
        return;
    }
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
    const bool confirma = core::THDMessageDlg::New()
                              ->MsgTitle(kTitle)
                              ->MsgQuestion(QStringLiteral("Deseja atualizar o sistema agora?"))
                              ->MsgBody(QStringLiteral("Versão disponível: ") + FEntry.Version.ToString())
                              ->MsgIcon(core::TMsgIcon::Question)
                              ->MsgType(core::TMsgType::Question)
                              ->DisplayQuestion();
    if (!confirma)
        return;

    QByteArray body;
    QString error;
    if (!fetch(FEntry.Package, body, error)) {
        aviso(QStringLiteral("Erro ao baixar a atualização. Erro: ") + error +
                  QStringLiteral(". Nada foi alterado."),
              core::TMsgIcon::Error);
        return;
    }
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
    if (digest != FEntry.Sha256) {
        aviso(QStringLiteral("Atualização recusada: o SHA-256 do pacote não confere. Nada foi alterado."),
              core::TMsgIcon::Error);
        return;
    }

    const QString target = FInstallDir.isEmpty() ? QCoreApplication::applicationDirPath() : FInstallDir;
    QTemporaryDir staging(QDir(target).filePath(QStringLiteral(".update-XXXXXX")));
    if (!staging.isValid()) {
        aviso(QStringLiteral("Erro ao preparar a atualização. Nada foi alterado."), core::TMsgIcon::Error);
        return;
    }
    const QString archive = QDir(staging.path()).filePath(QStringLiteral("package.tar.gz"));
    {
        QFile f(archive);
        if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size()) {
            aviso(QStringLiteral("Erro ao gravar a atualização. Nada foi alterado."), core::TMsgIcon::Error);
            return;
        }
    }
    // Unpacked beside, then moved over: a broken archive replaces nothing. GNU tar refuses
    // members that climb out with "..".
    const QString unpacked = QDir(staging.path()).filePath(QStringLiteral("files"));
    QDir().mkpath(unpacked);
    QProcess tar;
    tar.start(QStringLiteral("tar"),
              {QStringLiteral("-xzf"), archive, QStringLiteral("-C"), unpacked,
               QStringLiteral("--no-same-owner"), QStringLiteral("--no-same-permissions")});
    if (!tar.waitForFinished(120000) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0) {
        aviso(QStringLiteral("Erro ao descompactar a atualização. Nada foi alterado."),
              core::TMsgIcon::Error);
        return;
    }
    core::THDMessageDlg::New()
        ->MsgTitle(kTitle)
        ->MsgQuestion(QString())
        ->MsgBody(aDescricao)
        ->MsgIcon(core::TMsgIcon::Message)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
    QDirIterator it(unpacked, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(unpacked).relativeFilePath(source);
        const QString dest = QDir(target).filePath(relative);
        QDir().mkpath(QFileInfo(dest).absolutePath());
        const QString old = dest + QStringLiteral(".old");
        QFile::remove(old);
        if (QFile::exists(dest))
            QFile::rename(dest, old); // a running executable can be renamed, not overwritten
        if (!QFile::rename(source, dest) && !QFile::copy(source, dest)) {
            aviso(QStringLiteral("Erro ao instalar o arquivo ") + relative, core::TMsgIcon::Error);
            if (QFile::exists(old))
                QFile::rename(old, dest);
            return;
        }
        QFile::remove(old);
    }
    if (FRestart) {
        FRestart();
    } else {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
        QCoreApplication::quit();
    }
}

} // namespace tervalis::controllers
