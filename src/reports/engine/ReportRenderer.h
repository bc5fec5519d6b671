#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <memory>

namespace tervalis::data {
class DataSet;
}

namespace tervalis::reports {

// A detail dataset nested under each row of its master: detail rows whose DetailField equals the
// master row's MasterField.
struct ReportRelation
{
    QString Master;
    QString Detail;
    QString MasterField;
    QString DetailField;
};

struct ReportDataSetEntry
{
    QString Name;
    QPointer<data::DataSet> DataSet;
};

using ReportValueList = QList<QPair<QString, QString>>;

// Turns named datasets into the Mustache context of a report and renders template text with it.
// Context: every dataset by name as a list of rows; each row holds its fields by name (formatted,
// see ReportValues), the currency form of money fields (NAME_R$), its position "_LINHA" (from 1)
// and, for every relation it is the master of, the detail dataset's name with only the matching
// rows. Values are HTML-escaped once, when the context is built, so that no tag form ({{{ }}} or
// {{& }}) can put raw markup from the data into the page.
class ReportRenderer final
{
public:
    static constexpr auto kClassName = "ReportRenderer";
    static constexpr auto kUnitName = "Tervalis.Reports.Engine.ReportRenderer";

    ReportRenderer();
    ~ReportRenderer();
    ReportRenderer(const ReportRenderer&) = delete;
    ReportRenderer& operator=(const ReportRenderer&) = delete;

    // Reads the datasets' current rows (the cursors are not moved). Raises ExceptionTervalis for a
    // relation naming an unknown dataset or field, or relations that loop.
    void Build(const QList<ReportDataSetEntry>& ADataSets, const QList<ReportRelation>& ARelations,
               const ReportValueList& ARootValues);
    // Renders AText with the built context plus AExtra (escaped) on top; raises on a syntax error.
    QString Render(const QString& AText, const ReportValueList& AExtra = {}) const;

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

} // namespace tervalis::reports
