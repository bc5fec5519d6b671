#pragma once

#include "core/Money.h"
#include "data/DataSet.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <memory>

// Small helpers shared by the report engine tests: in-memory datasets and the poppler tools.
namespace tervalis::test {

inline QString TemplatePath(const QString& AName)
{
    return QDir(QStringLiteral(TERVALIS_REPORT_TEST_TEMPLATES)).filePath(AName);
}

inline data::ColumnInfo Col(const QString& AName, data::FieldType AType)
{
    data::ColumnInfo c;
    c.name = AName;
    c.type = AType;
    return c;
}

inline std::unique_ptr<data::DataSet> MakeDataSet(const QList<data::ColumnInfo>& AColumns,
                                                  std::vector<data::RowValues> ARows)
{
    auto ds = std::make_unique<data::DataSet>();
    ds->Load({AColumns, std::move(ARows)});
    return ds;
}

inline QVariant Int(qint64 AValue)
{
    return QVariant::fromValue(AValue);
}
inline QVariant Cents(qint64 ACents)
{
    return QVariant::fromValue(core::Money::fromCents(ACents));
}

// Runs a poppler tool and returns its standard output; empty when it failed or timed out.
inline QString RunTool(const QString& AProgram, const QStringList& AArgs)
{
    QProcess process;
    process.start(AProgram, AArgs);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        process.kill();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Text in content order, which is the order the engine paints it.
inline QString PdfText(const QString& APath)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), APath, QStringLiteral("-")});
}

inline QString PdfInfoField(const QString& APath, const QString& AField)
{
    const QStringList lines =
        RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), APath})
            .split(u'\n');
    for (const QString& line : lines)
        if (line.startsWith(AField + u':'))
            return line.mid(AField.size() + 1).trimmed();
    return {};
}

} // namespace tervalis::test
