#include "core/TModelUtilsLog.h"

#include "core/TervalisPaths.h"

#include <QDateTime>
#include <QFile>
#include <QMutexLocker>

namespace tervalis::core {

TModelUtilsLog::TModelUtilsLog(const QString& aPath) : FPath(aPath.isEmpty() ? LogFilePath() : aPath)
{
    QFile file(FPath);
    if (!file.exists() && file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.close();
}

std::shared_ptr<TModelUtilsLog> TModelUtilsLog::New(const QString& aPath)
{
    return std::shared_ptr<TModelUtilsLog>(new TModelUtilsLog(aPath));
}

std::shared_ptr<TModelUtilsLog> TModelUtilsLog::Instance()
{
    static const std::shared_ptr<TModelUtilsLog> instance = New();
    return instance;
}

QString TModelUtilsLog::TimeStampLine()
{
    // Short date and long time as written in pt_BR.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return QStringLiteral("{====================") + stamp + QStringLiteral("====================}");
}

iModelUtilsLogPtr TModelUtilsLog::AddTimesTamp()
{
    QMutexLocker lock(&FMutex);
    FLista.append(TimeStampLine());
    return shared_from_this();
}

iModelUtilsLogPtr TModelUtilsLog::LogMensage(const QString& aValue)
{
    QMutexLocker lock(&FMutex);
    FLista.append(aValue);
    return shared_from_this();
}

iModelUtilsLogPtr TModelUtilsLog::SalvarLog()
{
    QMutexLocker lock(&FMutex);
    // A failed write is not reported: the user has already seen the dialog. The lines are kept
    // so that the next save tries them again.
    if (appendToFile(FLista))
        FLista.clear();
    return shared_from_this();
}

void TModelUtilsLog::WriteRecord(const QStringList& aLines)
{
    QMutexLocker lock(&FMutex);
    FLista.append(TimeStampLine());
    FLista.append(aLines);
    if (appendToFile(FLista))
        FLista.clear();
}

bool TModelUtilsLog::appendToFile(const QStringList& aLines)
{
    if (aLines.isEmpty())
        return true;
    QFile file(FPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray data;
    for (const QString& line : aLines) {
        data += line.toUtf8();
        data += '\n';
    }
    // One write call so that a concurrent appender's lines do not land in the middle of a record.
    const bool ok = file.write(data) == data.size();
    file.close();
    return ok;
}

} // namespace tervalis::core
