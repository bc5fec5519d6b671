#pragma once

#include "core/EGravacaoIncerta.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSession.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace tervalis::data::test {

// A one-table server in memory: Open returns every row, Apply checks the changes against the
// rows (key column "CODIGO", generated on insert) and records what it was sent.
class MemorySession final : public IDataSession
{
public:
    QList<ColumnInfo> columns;
    std::vector<RowValues> rows;
    qint64 nextKey = 100;
    QString refuseWith;          // when set, Apply refuses with this text
    QList<ApplyRequest> applied; // every request received
    // The next Apply's answer does not arrive (core::EGravacaoIncerta): lostAfterRun after the
    // changes were stored, lostBeforeRun before anything ran.
    bool lostAfterRun = false;
    bool lostBeforeRun = false;
    std::map<QString, ApplyResult> stored; // by idempotency key, as the pooler keeps them
    int opens = 0;
    ParamList lastParams;

    ResultSet Open(const QString&, const ParamList& AParams) override
    {
        ++opens;
        lastParams = AParams;
        return ResultSet{columns, rows};
    }

    ApplyResult Apply(const ApplyRequest& ARequest) override
    {
        applied.append(ARequest);
        if (std::exchange(lostBeforeRun, false))
            throw core::EGravacaoIncerta();
        if (!refuseWith.isEmpty())
            throw std::runtime_error(refuseWith.toStdString());
        if (const auto it = stored.find(ARequest.key); !ARequest.key.isEmpty() && it != stored.end())
            return it->second;
        const ApplyResult result = run(ARequest);
        if (!ARequest.key.isEmpty())
            stored[ARequest.key] = result;
        if (std::exchange(lostAfterRun, false))
            throw core::EGravacaoIncerta();
        return result;
    }

    ApplyResult run(const ApplyRequest& ARequest)
    {
        ApplyResult result;
        const int key = column(QStringLiteral("CODIGO"));
        for (int i = 0; i < ARequest.changes.size(); ++i) {
            const ChangeRecord& c = ARequest.changes.at(i);
            if (c.kind == ChangeRecord::Kind::Insert) {
                RowValues row(static_cast<std::size_t>(columns.size()));
                for (const NamedValue& v : c.values)
                    row[static_cast<std::size_t>(column(v.name))] = v.value;
                row[static_cast<std::size_t>(key)] = QVariant::fromValue<qint64>(nextKey);
                result.insertedKeys.insert(i, QVariant::fromValue<qint64>(nextKey++));
                rows.push_back(row);
                continue;
            }
            auto it = std::find_if(rows.begin(), rows.end(), [&](const RowValues& r) {
                return r[static_cast<std::size_t>(key)] == c.original.value(0).value;
            });
            if (it == rows.end())
                throw std::runtime_error("row not found");
            if (c.kind == ChangeRecord::Kind::Delete)
                rows.erase(it);
            else
                for (const NamedValue& v : c.values)
                    (*it)[static_cast<std::size_t>(column(v.name))] = v.value;
        }
        return result;
    }

    int column(const QString& AName) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).name.compare(AName, Qt::CaseInsensitive) == 0)
                return i;
        throw std::runtime_error("Unknown column '" + AName.toStdString() + "'");
    }
};

} // namespace tervalis::data::test
