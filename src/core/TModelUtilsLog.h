#pragma once

#include "core/iModelUtilsLog.h"

#include <QMutex>
#include <QStringList>

namespace tervalis::core {

// The text log beside the executable. Lines gathered since the last save are appended to the file
// on SalvarLog; the file is never rewritten, so earlier content stays at its top and a second writer
// cannot be clobbered.
class TModelUtilsLog final : public iModelUtilsLog, public std::enable_shared_from_this<TModelUtilsLog>
{
public:
    static constexpr auto kClassName = "TModelUtilsLog";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Log";

    // A writer bound to aPath (the log beside the executable when empty). Creates the file when absent.
    static std::shared_ptr<TModelUtilsLog> New(const QString& aPath = QString());
    // The one writer of the process, made on first use.
    static std::shared_ptr<TModelUtilsLog> Instance();
    // The "{===...date time...===}" line.
    static QString TimeStampLine();

    iModelUtilsLogPtr AddTimesTamp() override;
    iModelUtilsLogPtr LogMensage(const QString& aValue) override;
    iModelUtilsLogPtr SalvarLog() override;

    // A whole record (time stamp, the lines, save) under one lock, safe from any thread.
    void WriteRecord(const QStringList& aLines);

    QString Path() const { return FPath; }

private:
    explicit TModelUtilsLog(const QString& aPath);
    bool appendToFile(const QStringList& aLines);

    QMutex FMutex;
    QStringList FLista; // lines not yet written
    QString FPath;
};

} // namespace tervalis::core
