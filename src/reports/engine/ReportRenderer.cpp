/*
 * Turns report datasets and master/detail relations into a mustache context and renders template
 * text against it. Build reads each dataset's rows into objects of formatted, HTML-escaped field
 * texts, indexes each relation's detail rows by key text, refuses relation cycles, and nests the
 * matching detail rows under every master row as a list named after the detail dataset. Render
 * parses a template, turns off the library's escaping because Build already escaped the values,
 * and resolves names first in the per-call extras and then in the root built by Build. Build
 * replaces the context only when it completes.
 */
#include "reports/engine/ReportRenderer.h"

#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "reports/engine/ReportValues.h"

#include <QHash>
#include <QSet>

#include <functional>

#include <kainjow/mustache.hpp>

namespace tervalis::reports {

namespace km = kainjow::mustache;

namespace {

[[noreturn]] void raise(const QString& AMessage)
{
    throw core::ExceptionTervalis(AMessage, QString::fromLatin1(ReportRenderer::kClassName),
                                  QString::fromLatin1(ReportRenderer::kUnitName));
}

std::string utf8(const QString& AText)
{
    // toStdString gives UTF-8, the encoding the mustache strings are kept in.
    return AText.toStdString();
}

// Key text of a relation value; null never matches.
QString keyText(const QVariant& AValue)
{
    // Callers treat an empty key as no match, so null detail keys are never indexed and a master
    // with a null key gets an empty detail list.
    if (!AValue.isValid() || AValue.isNull())
        return {};
    return data::convert::ToText(AValue);
}

struct DataSetRows
{
    QString Name;
    data::DataSet* DataSet = nullptr;
    std::vector<km::data> Rows; // fields only, details are added while nesting
};

struct RelationIndex
{
    ReportRelation Relation;
    int MasterField = -1;
    // Maps key text to the detail row indices that carry it, in dataset order.
    QHash<QString, std::vector<int>> DetailRowsByKey;
};

} // namespace

struct ReportRenderer::Impl
{
    QHash<QString, DataSetRows> DataSets;
    QList<RelationIndex> Relations;
    km::data Root{km::data::type::object};

    km::data nest(const QString& AName, const std::vector<int>* ARows, QStringList& AStack) const
    {
        // AName must be an upper-cased key present in DataSets; Build checks that every relation
        // names added datasets before nesting.
        const DataSetRows& ds = *DataSets.constFind(AName);
        km::data list{km::data::type::list};
        // A null ARows means every row of the dataset (the top level); otherwise only the listed
        // rows, in their order.
        const int count = ARows ? static_cast<int>(ARows->size()) : static_cast<int>(ds.Rows.size());
        AStack.append(AName);
        for (int i = 0; i < count; ++i) {
            const int row = ARows ? (*ARows)[i] : i;
            km::data item = ds.Rows[row];
            // _LINHA counts within this list, not the dataset: detail rows 4 and 7 matching one
            // master get _LINHA 1 and 2.
            item.set("_LINHA", utf8(QString::number(i + 1)));
            for (const RelationIndex& rel : Relations) {
                if (rel.Relation.Master.compare(AName, Qt::CaseInsensitive) != 0)
                    continue;
                // AStack is the chain of datasets being nested; meeting the detail again would
                // recurse without end.
                if (AStack.contains(rel.Relation.Detail, Qt::CaseInsensitive))
                    raise(QStringLiteral("As relações do relatório formam um ciclo: %1 → %2.")
                              .arg(AStack.join(QStringLiteral(" → ")), rel.Relation.Detail));
                const QString key = keyText(ds.DataSet->RowValue(row, rel.MasterField));
                // An empty list lets a master with no matches still get its detail key, so its
                // section renders nothing.
                static const std::vector<int> none;
                const auto found =
                    key.isEmpty() ? rel.DetailRowsByKey.constEnd() : rel.DetailRowsByKey.constFind(key);
                const std::vector<int>& matches = found == rel.DetailRowsByKey.constEnd() ? none : *found;
                const QString detail = rel.Relation.Detail.toUpper();
                // The nested list goes under the detail's name as it was added, found through its
                // upper-cased key.
                item.set(utf8(DataSets.constFind(detail)->Name), nest(detail, &matches, AStack));
            }
            list.push_back(item);
        }
        AStack.removeLast();
        return list;
    }
};

ReportRenderer::ReportRenderer() : FImpl(std::make_unique<Impl>()) {}
ReportRenderer::~ReportRenderer() = default;

void ReportRenderer::Build(const QList<ReportDataSetEntry>& ADataSets,
                           const QList<ReportRelation>& ARelations, const ReportValueList& ARootValues)
{
    // Built aside and moved in at the end, so a raise leaves the previous context in place.
    auto impl = std::make_unique<Impl>();
    for (const ReportDataSetEntry& entry : ADataSets) {
        if (!entry.DataSet)
            raise(QStringLiteral("O conjunto de dados '%1' do relatório não existe mais.").arg(entry.Name));
        DataSetRows rows;
        rows.Name = entry.Name;
        rows.DataSet = entry.DataSet.data();
        data::DataSet& ds = *rows.DataSet;
        // A closed dataset prints as an empty band.
        const int recordCount = ds.Active() ? ds.RecordCount() : 0;
        rows.Rows.reserve(recordCount);
        for (int r = 0; r < recordCount; ++r) {
            km::data item{km::data::type::object};
            for (int f = 0; f < ds.FieldCount(); ++f) {
                const data::Field* field = ds.Fields(f);
                const QVariant value = ds.RowValue(r, f);
                const std::string text =
                    utf8(values::EscapeHtml(values::Format(field->DataType(), value, field->Decimals())));
                const QString name = field->FieldName();
                item.set(utf8(name), text);
                // Each field is stored under its own name and, when that differs, its upper-case
                // name, so "Total" also answers to "TOTAL".
                if (name != name.toUpper())
                    item.set(utf8(name.toUpper()), text);
                // Money and Float fields also get a currency-formatted text under the upper-case
                // name plus kCurrencySuffix.
                if (field->DataType() == data::FieldType::Money ||
                    field->DataType() == data::FieldType::Float)
                    item.set(utf8(name.toUpper() + values::kCurrencySuffix),
                             utf8(values::EscapeHtml(values::FormatCurrency(field->DataType(), value))));
            }
            rows.Rows.push_back(std::move(item));
        }
        // Upper-case keys make dataset names case-insensitive in relations; an entry repeated in
        // another case replaces the earlier one.
        impl->DataSets.insert(entry.Name.toUpper(), std::move(rows));
    }

    for (const ReportRelation& relation : ARelations) {
        const auto master = impl->DataSets.constFind(relation.Master.toUpper());
        const auto detail = impl->DataSets.constFind(relation.Detail.toUpper());
        if (master == impl->DataSets.constEnd() || detail == impl->DataSets.constEnd())
            raise(QStringLiteral("A relação %1 → %2 do relatório cita um conjunto de dados não adicionado.")
                      .arg(relation.Master, relation.Detail));
        const data::Field* masterField = master->DataSet->FindField(relation.MasterField);
        const data::Field* detailField = detail->DataSet->FindField(relation.DetailField);
        // The message names the missing field, checking the master's first.
        if (!masterField || !detailField)
            raise(QStringLiteral("Campo '%1' não encontrado no conjunto de dados '%2' da relação %3 → %4.")
                      .arg(masterField ? relation.DetailField : relation.MasterField,
                           masterField ? relation.Detail : relation.Master, relation.Master,
                           relation.Detail));
        RelationIndex index;
        index.Relation = relation;
        index.MasterField = masterField->Index();
        // Only detail rows with a non-empty key are indexed; a closed detail dataset contributes
        // none.
        const int detailRows = detail->DataSet->Active() ? detail->DataSet->RecordCount() : 0;
        for (int r = 0; r < detailRows; ++r) {
            const QString key = keyText(detail->DataSet->RowValue(r, detailField->Index()));
            if (!key.isEmpty())
                index.DetailRowsByKey[key].push_back(r);
        }
        impl->Relations.append(std::move(index));
    }

    // A loop of relations would nest forever; refuse it even when the datasets are empty.
    const std::function<void(const QString&, QStringList&)> walk = [&](const QString& AName,
                                                                       QStringList& AStack) {
        // Depth-first from every dataset: with A → B and B → A, walk(A) stacks A, follows to B,
        // finds A already stacked and raises.
        AStack.append(AName);
        for (const RelationIndex& rel : impl->Relations) {
            if (rel.Relation.Master.compare(AName, Qt::CaseInsensitive) != 0)
                continue;
            if (AStack.contains(rel.Relation.Detail, Qt::CaseInsensitive))
                raise(QStringLiteral("As relações do relatório formam um ciclo: %1 → %2.")
                          .arg(AStack.join(QStringLiteral(" → ")), rel.Relation.Detail));
            walk(rel.Relation.Detail, AStack);
        }
        AStack.removeLast();
    };
    for (const ReportDataSetEntry& entry : ADataSets) {
        QStringList stack;
        walk(entry.Name, stack);
    }

    // Every dataset is also a top-level list, including those nested as details.
    for (const ReportDataSetEntry& entry : ADataSets) {
        QStringList stack;
        impl->Root.set(utf8(entry.Name), impl->nest(entry.Name.toUpper(), nullptr, stack));
    }
    for (const auto& [name, value] : ARootValues)
        impl->Root.set(utf8(name), utf8(values::EscapeHtml(value)));
    FImpl = std::move(impl);
}

QString ReportRenderer::Render(const QString& AText, const ReportValueList& AExtra) const
{
    km::mustache tmpl(utf8(AText));
    // An invalid template raises with the library's own error text.
    if (!tmpl.is_valid())
        raise(QStringLiteral("Erro no modelo de relatório: %1")
                  .arg(QString::fromStdString(tmpl.error_message())));
    // Values were escaped when the context was built.
    tmpl.set_custom_escape([](const std::string& AValue) { return AValue; });
    km::data extra{km::data::type::object};
    // Extras are escaped here just as Build escaped the root values.
    for (const auto& [name, value] : AExtra)
        extra.set(utf8(name), utf8(values::EscapeHtml(value)));
    km::context<std::string> ctx(&FImpl->Root);
    // Pushed above the root, so an extra with the same name as a root value is the one found.
    ctx.push(&extra);
    return QString::fromStdString(tmpl.render(ctx));
}

} // namespace tervalis::reports
