#include "core/TervalisPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace tervalis::core {

namespace {

QMutex& pathMutex()
{
    static QMutex m;
    return m;
}

QString& overrideDirectory()
{
    static QString dir;
    return dir;
}

QString executablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Before the application object exists (start-up) the kernel still knows who we are.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

void SetBaseDirectory(const QString& aDirectory)
{
    QMutexLocker lock(&pathMutex());
    overrideDirectory() = aDirectory;
}

QString BaseDirectory()
{
    {
        QMutexLocker lock(&pathMutex());
        if (!overrideDirectory().isEmpty())
            return overrideDirectory();
    }
    return QFileInfo(executablePath()).absolutePath();
}

QString ExecutableName()
{
    return QFileInfo(executablePath()).fileName();
}

QString StateDirectory()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(base).filePath(QStringLiteral("tervalis"));
}

QString LogFilePath()
{
    // The log is the user's, not the program's: it never goes into the program's folder, even
    // when that folder happens to be writable (a build tree, a copied folder).
    const QString dir = StateDirectory();
    QDir().mkpath(dir);
    return QDir(dir).filePath(ExecutableName() + QStringLiteral(".log"));
}

QString SessionFilePath()
{
    return QDir(BaseDirectory()).filePath(ExecutableName() + QStringLiteral(".lc4"));
}

} // namespace tervalis::core
