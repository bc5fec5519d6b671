/*
 * A client-side record cache over an IDataSession. Open or Load fill the records, a cursor moves
 * over them, and Insert, Edit, Post, Cancel and Delete change them locally while keeping a change
 * log. Each logged change carries a sequence number from FNextSeq, and ApplyUpdates turns the log
 * into one ApplyRequest in that order, sent with an idempotency key. When the outcome of a save is
 * unknown, the request is kept in FUnconfirmed and sent again with the same key, or settled first
 * if the log has changed since. Signals report resets, inserted and removed rows, field changes,
 * state and cursor, so a view can follow.
 */
#include "data/DataSet.h"

#include "core/EAbortTervalis.h"
#include "core/EGravacaoIncerta.h"
#include "core/ExceptionTervalis.h"

#include <QUuid>

#include <algorithm>
#include <exception>

namespace tervalis::data {

namespace {
// Invalid and null count as the same empty value, so clearing an already-empty field is no change;
// Money pairs are compared through Money's own equality.
bool sameValue(const QVariant& A, const QVariant& B)
{
    const bool aNull = !A.isValid() || A.isNull();
    const bool bNull = !B.isValid() || B.isNull();
    if (aNull || bNull)
        return aNull == bNull;
    if (A.metaType() == QMetaType::fromType<core::Money>() && B.metaType() == A.metaType())
        return A.value<core::Money>() == B.value<core::Money>();
    return A == B;
}
} // namespace

DataSet::DataSet(QObject* AParent) : QObject(AParent) {}
DataSet::~DataSet() = default;

// Always throws, so code after a raise inside a branch runs only when the check passed.
void DataSet::raise(const QString& AMessage) const
{
    throw core::ExceptionTervalis(AMessage, QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
}

void DataSet::requireActive() const
{
    if (FState == State::Inactive)
        raise(QStringLiteral("Operação não permitida com o conjunto de dados fechado."));
}

// Moving, deleting or applying while editing posts the edit first, as data-aware screens expect.
void DataSet::requireBrowse()
{
    requireActive();
    // Post can raise on an empty required field, in which case the move is refused and the edit
    // stays open.
    if (FState == State::Insert || FState == State::Edit)
        Post();
}

void DataSet::setState(State AState)
{
    // Emits stateChanged only on a real change.
    if (FState == AState)
        return;
    FState = AState;
    Q_EMIT stateChanged(AState);
}

void DataSet::setCurrent(int ARow)
{
    // Clamps the row into the records, e.g. 7 with 3 records gives 2, and no records gives -1.
    // currentChanged fires only when the index actually moves.
    const int row = FRecords.empty() ? -1 : std::clamp(ARow, 0, RecordCount() - 1);
    const bool moved = row != FCurrent;
    FCurrent = row;
    if (moved)
        Q_EMIT currentChanged(FCurrent);
}

// ---------------------------------------------------------------- open / close

void DataSet::buildFields(const QList<ColumnInfo>& AColumns)
{
    FFields.clear();
    FFields.reserve(AColumns.size());
    // Each Field gets its column position, which is also its slot in every record's values.
    for (int i = 0; i < AColumns.size(); ++i)
        FFields.push_back(std::make_unique<Field>(this, i, AColumns.at(i)));
}

void DataSet::Open()
{
    if (!FSession)
        raise(QStringLiteral("Conjunto de dados sem conexão com o servidor."));
    // Closing first means a failing query leaves the dataset closed.
    Close();
    Load(FSession->Open(FCommandText, FParams));
}

void DataSet::Load(ResultSet AResult)
{
    Close();
    Q_EMIT rowsAboutToBeReset();
    buildFields(AResult.columns);
    FRecords.clear();
    FRecords.reserve(AResult.rows.size());
    const auto width = static_cast<std::size_t>(AResult.columns.size());
    for (RowValues& row : AResult.rows) {
        // Pads or cuts every row to the column count, so each field has a slot.
        row.resize(width);
        FRecords.push_back(Record{std::move(row), nullptr, 0, Status::Unchanged});
    }
    FCurrent = FRecords.empty() ? -1 : 0;
    FBof = true;
    FEof = FRecords.empty();
    // The state is set directly; the signals go out once the records and cursor are in place.
    FState = State::Browse;
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(FState);
    Q_EMIT currentChanged(FCurrent);
}

void DataSet::CreateDataSet(const QList<ColumnInfo>& AColumns)
{
    // Gives an empty, browsable dataset with the given columns; no session is needed.
    ResultSet empty;
    empty.columns = AColumns;
    Load(std::move(empty));
}

void DataSet::Close()
{
    // Already closed with no fields: there is nothing to clear and no signal is sent.
    if (FState == State::Inactive && FFields.empty())
        return;
    Q_EMIT rowsAboutToBeReset();
    FRecords.clear();
    FDeleted.clear();
    FFields.clear();
    FEditBackup.clear();
    FChangeCount = 0;
    FUnconfirmed.reset(); // its rows are gone with the log
    FCurrent = -1;
    FBof = FEof = true;
    FState = State::Inactive;
    Q_EMIT rowsReset();
    Q_EMIT stateChanged(FState);
}

void DataSet::Refresh()
{
    requireBrowse();
    // The key and position are taken before the reload. Load then drops the records and the whole
    // change log, so unapplied changes do not survive a refresh.
    const QVariant key = keyValueOfCurrent();
    const Field* kf = keyField();
    const QString keyName = kf ? kf->FieldName() : QString();
    const int oldRecNo = RecNo();
    if (!FSession)
        raise(QStringLiteral("Conjunto de dados sem conexão com o servidor."));
    ResultSet result = FSession->Open(FCommandText, FParams);
    Load(std::move(result));
    // Prefers finding the same row by its key; failing that it goes to the same record number,
    // clamped, e.g. record 5 of a result that now has 3 rows lands on record 3.
    if (!keyName.isEmpty() && key.isValid() && FindField(keyName) && Locate(keyName, key))
        return;
    if (oldRecNo > 0)
        RecNo(oldRecNo);
}

// ---------------------------------------------------------------- fields

Field* DataSet::Fields(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FieldCount())
        raise(QStringLiteral("Campo de índice %1 não encontrado.").arg(AIndex));
    return FFields[static_cast<std::size_t>(AIndex)].get();
}

Field* DataSet::FindField(const QString& AName) const
{
    // Returns the first field whose name matches ignoring case, or nullptr.
    for (const auto& f : FFields)
        if (f->FieldName().compare(AName, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field* DataSet::FieldByName(const QString& AName) const
{
    Field* f = FindField(AName);
    if (!f)
        raise(QStringLiteral("Campo '%1' não encontrado.").arg(AName));
    return f;
}

QStringList DataSet::FieldNames() const
{
    QStringList names;
    for (const auto& f : FFields)
        names.append(f->FieldName());
    return names;
}

Field* DataSet::keyField() const
{
    // The sequence field wins; otherwise the first field flagged InKey is used, and nullptr when
    // neither exists.
    if (!FSequenceField.isEmpty())
        if (Field* f = FindField(FSequenceField))
            return f;
    for (const auto& f : FFields)
        if (f->Flags().testFlag(ProviderFlag::InKey))
            return f.get();
    return nullptr;
}

QVariant DataSet::keyValueOfCurrent() const
{
    const Field* f = keyField();
    return f && FCurrent >= 0 ? CurrentValue(f->Index()) : QVariant();
}

// ---------------------------------------------------------------- cursor

void DataSet::First()
{
    requireBrowse();
    setCurrent(0);
    FBof = true;
    // Eof is set only when there are no records.
    FEof = FRecords.empty();
}

void DataSet::Last()
{
    requireBrowse();
    setCurrent(RecordCount() - 1);
    FEof = true;
    FBof = FRecords.empty();
}

void DataSet::Next()
{
    requireBrowse();
    if (FCurrent + 1 < RecordCount()) {
        setCurrent(FCurrent + 1);
        FBof = false;
        FEof = false;
    } else {
        // On the last record Next does not move and only sets Eof, which is what ends a while
        // (!Eof) loop.
        FEof = true;
    }
}

void DataSet::Prior()
{
    requireBrowse();
    if (FCurrent > 0) {
        setCurrent(FCurrent - 1);
        FBof = false;
        FEof = false;
    } else {
        // Likewise, Prior at the first record only sets Bof.
        FBof = true;
    }
}

void DataSet::RecNo(int AValue)
{
    requireBrowse();
    if (FRecords.empty())
        return;
    // Record numbers start at 1, so RecNo(1) is row 0; out-of-range numbers are clamped.
    setCurrent(AValue - 1);
    FBof = FEof = false;
}

bool DataSet::Locate(const QStringList& AFields, const QVariantList& AValues, bool ACaseInsensitive)
{
    requireBrowse();
    if (AFields.size() != AValues.size())
        raise(QStringLiteral("Locate: número de campos e de valores diferente."));
    std::vector<Field*> fields;
    QStringList wanted;
    for (int i = 0; i < AFields.size(); ++i) {
        Field* f = FieldByName(AFields.at(i));
        fields.push_back(f);
        wanted.append(f->FormatValue(f->Convert(AValues.at(i))));
    }
    const auto cs = ACaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < RecordCount(); ++row) {
        bool match = true;
        for (std::size_t i = 0; i < fields.size() && match; ++i) {
            const QVariant& v =
                FRecords[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(fields[i]->Index())];
            match = fields[i]->FormatValue(v).compare(wanted.at(static_cast<int>(i)), cs) == 0;
        }
        if (match) {
            setCurrent(row);
            FBof = FEof = false;
            return true;
        }
    }
    // With no match the cursor stays where it was.
    return false;
}

bool DataSet::Locate(const QString& AField, const QVariant& AValue, bool ACaseInsensitive)
{
    return Locate(QStringList{AField}, QVariantList{AValue}, ACaseInsensitive);
}

// ---------------------------------------------------------------- values

QVariant DataSet::RowValue(int ARow, int AField) const
{
    // Out-of-range arguments give an invalid QVariant instead of raising.
    if (ARow < 0 || ARow >= RecordCount() || AField < 0 || AField >= FieldCount())
        return {};
    return FRecords[static_cast<std::size_t>(ARow)].values[static_cast<std::size_t>(AField)];
}

bool DataSet::RowIsChanged(int ARow) const
{
    return ARow >= 0 && ARow < RecordCount() &&
           FRecords[static_cast<std::size_t>(ARow)].status != Status::Unchanged;
}

QVariant DataSet::CurrentValue(int AField) const
{
    return RowValue(FCurrent, AField);
}

QVariant DataSet::CurrentOldValue(int AField) const
{
    if (FCurrent < 0 || AField < 0 || AField >= FieldCount())
        return {};
    const Record& r = FRecords[static_cast<std::size_t>(FCurrent)];
    // New rows have no old value. A modified row uses its saved original, an edit of an unmodified
    // row uses the edit backup, and otherwise the current value is the old one.
    if (r.status == Status::Inserted || (FState == State::Insert))
        return {};
    if (r.original)
        return (*r.original)[static_cast<std::size_t>(AField)];
    if (FState == State::Edit && !FEditBackup.empty())
        return FEditBackup[static_cast<std::size_t>(AField)];
    return r.values[static_cast<std::size_t>(AField)];
}

void DataSet::SetCurrentValue(int AField, const QVariant& AValue)
{
    if (FState != State::Insert && FState != State::Edit)
        raise(QStringLiteral("O conjunto de dados não está em modo de inserção ou edição."));
    Field* f = Fields(AField);
    if (f->ReadOnly())
        raise(QStringLiteral("O campo '%1' é somente leitura.").arg(f->FieldName()));
    // Relies on FCurrent being the row under edit, as Insert and Edit set it. The value is stored
    // as given, without conversion by the field.
    QVariant& slot = FRecords[static_cast<std::size_t>(FCurrent)].values[static_cast<std::size_t>(AField)];
    // An assignment that leaves the value as it was emits nothing.
    if (sameValue(slot, AValue) && slot.isNull() == AValue.isNull())
        return;
    slot = AValue;
    Q_EMIT fieldChanged(FCurrent, AField);
}

// ---------------------------------------------------------------- editing

void DataSet::insertAt(int ARow)
{
    requireBrowse();
    // The row is clamped to 0..count, so the new row goes before the current one or at the end.
    // requireBrowse has already posted any open edit. The new row is all invalid values and stays
    // Unchanged until Post.
    const int row = std::clamp(ARow, 0, RecordCount());
    Q_EMIT rowAboutToBeInserted(row);
    FRecords.insert(FRecords.begin() + row, Record{RowValues(FFields.size()), nullptr, 0, Status::Unchanged});
    FCurrent = row;
    FBof = FEof = false;
    Q_EMIT rowInserted(row);
    Q_EMIT currentChanged(row);
    setState(State::Insert);
}

void DataSet::Insert()
{
    // With no current row, the new one goes first.
    insertAt(FCurrent < 0 ? 0 : FCurrent);
}
void DataSet::Append()
{
    insertAt(RecordCount());
}

void DataSet::Edit()
{
    requireActive();
    if (FState == State::Edit || FState == State::Insert)
        return;
    if (FRecords.empty()) {
        // Editing an empty dataset starts a new row, as data-aware screens expect.
        Append();
        return;
    }
    // The backup lets Cancel restore the row and lets Post tell whether anything really changed.
    FEditBackup = FRecords[static_cast<std::size_t>(FCurrent)].values;
    setState(State::Edit);
}

void DataSet::Post()
{
    if (FState != State::Insert && FState != State::Edit)
        return;
    // Emitted before the required check, so a handler can still fill fields; a failed check leaves
    // the row in Insert or Edit.
    Q_EMIT beforePost();
    Record& r = FRecords[static_cast<std::size_t>(FCurrent)];
    for (const auto& f : FFields)
        if (f->Required() && (!r.values[static_cast<std::size_t>(f->Index())].isValid() ||
                              r.values[static_cast<std::size_t>(f->Index())].isNull()))
            raise(QStringLiteral("O campo '%1' deve ser preenchido.").arg(f->DisplayLabel()));
    // An insert is logged once. Editing a row that is already Inserted or Modified keeps its
    // original values and sequence number, so the row keeps the log position of its first change.
    if (FState == State::Insert) {
        r.status = Status::Inserted;
        r.seq = FNextSeq++;
        ++FChangeCount;
    } else if (r.status == Status::Unchanged) {
        bool changed = false;
        for (std::size_t i = 0; i < r.values.size() && !changed; ++i)
            changed = !sameValue(r.values[i], FEditBackup[i]);
        // Only a real difference from the backup logs an update; the backup then becomes the row's
        // original, which supplies its keys on save.
        if (changed) {
            r.status = Status::Modified;
            r.original = std::make_unique<RowValues>(std::move(FEditBackup));
            r.seq = FNextSeq++;
            ++FChangeCount;
        }
    }
    FEditBackup.clear();
    setState(State::Browse);
}

void DataSet::Cancel()
{
    if (FState == State::Insert) {
        const int row = FCurrent;
        Q_EMIT rowAboutToBeRemoved(row);
        FRecords.erase(FRecords.begin() + row);
        // Setting -1 first makes the setCurrent below always emit currentChanged. For example,
        // cancelling an insert at row 2 of 4 leaves row 2 current, which is now the next old
        // record.
        FCurrent = -1;
        Q_EMIT rowRemoved(row);
        setState(State::Browse);
        setCurrent(std::min(row, RecordCount() - 1));
        FEof = FRecords.empty();
        FBof = FRecords.empty();
    } else if (FState == State::Edit) {
        Record& r = FRecords[static_cast<std::size_t>(FCurrent)];
        r.values = std::move(FEditBackup);
        FEditBackup.clear();
        setState(State::Browse);
        // Every field is reported, so views repaint the restored values.
        for (int i = 0; i < FieldCount(); ++i)
            Q_EMIT fieldChanged(FCurrent, i);
    }
}

void DataSet::Delete()
{
    requireActive();
    if (FState == State::Insert) {
        Cancel();
        return;
    }
    // An open edit is discarded, not posted, before deleting.
    if (FState == State::Edit)
        Cancel();
    if (FRecords.empty())
        raise(QStringLiteral("Não há registro para excluir."));
    const int row = FCurrent;
    Record& r = FRecords[static_cast<std::size_t>(row)];
    switch (r.status) {
    case Status::Inserted: // never reached the server: the change simply disappears
        --FChangeCount;
        break;
    case Status::Modified:
        // The delete takes the update's place in the log and its original values, so the server
        // finds the row by the keys it had when read; the change count stays the same.
        FDeleted.push_back(DeletedRecord{std::move(*r.original), r.seq});
        break;
    case Status::Unchanged:
        // An untouched row is logged as a new delete.
        FDeleted.push_back(DeletedRecord{std::move(r.values), FNextSeq++});
        ++FChangeCount;
        break;
    }
    Q_EMIT rowAboutToBeRemoved(row);
    FRecords.erase(FRecords.begin() + row);
    // As in Cancel, setting -1 first means the move to the next row, or to the new last one, is
    // always signalled.
    FCurrent = -1;
    Q_EMIT rowRemoved(row);
    setCurrent(std::min(row, RecordCount() - 1));
    FBof = FRecords.empty();
    FEof = FRecords.empty();
}

bool DataSet::fieldInUpdateTable(const Field& AField) const
{
    // Columns of joined tables and computed columns are not written; without origin information
    // (in-memory results) every column counts as the table's own.
    bool anyOrigin = false;
    for (const auto& f : FFields)
        anyOrigin = anyOrigin || !f->OriginTable().isEmpty();
    if (!anyOrigin)
        return true;
    return AField.OriginTable().compare(FUpdateTableName, Qt::CaseInsensitive) == 0;
}

QString DataSet::columnName(const Field& AField) const
{
    // Uses the server's name for the column when known, else the field's own name.
    return AField.OriginColumn().isEmpty() ? AField.FieldName() : AField.OriginColumn();
}

void DataSet::ApplyUpdates()
{
    requireBrowse();
    // With nothing logged and nothing awaiting an answer, no round trip is made.
    if (FChangeCount == 0 && !FUnconfirmed)
        return;
    if (!FSession)
        raise(QStringLiteral("Conjunto de dados sem conexão com o servidor."));

    if (FUpdateTableName.isEmpty())
        raise(QStringLiteral("Tabela de atualização não informada."));

    std::vector<const Field*> own;
    std::vector<const Field*> keys;
    // own collects the writable columns of the update table, and keys collects its key columns.
    for (const auto& f : FFields) {
        if (!fieldInUpdateTable(*f))
            continue;
        if (f->Flags().testFlag(ProviderFlag::InUpdate))
            own.push_back(f.get());
        if (f->Flags().testFlag(ProviderFlag::InKey))
            keys.push_back(f.get());
    }
    if (keys.empty()) // no key: rows are found by every column that may be compared
        for (const auto& f : FFields)
            if (fieldInUpdateTable(*f) && f->Flags().testFlag(ProviderFlag::InWhere) &&
                f->DataType() != FieldType::Blob)
                keys.push_back(f.get());

    ApplyRequest request;
    request.table = FUpdateTableName;
    request.sequenceField = FSequenceField;
    for (const Field* k : keys)
        request.keyFields.append(columnName(*k));
    const auto originalKeys = [&](const RowValues& AValues) {
        QList<NamedValue> out;
        for (const Field* k : keys)
            out.append(NamedValue{columnName(*k), AValues[static_cast<std::size_t>(k->Index())]});
        return out;
    };

    // The log in the order the changes were made; records are referred to by position.
    struct Pending
    {
        quint64 seq;
        int kind; // 0 delete, 1 update, 2 insert
        std::size_t index;
    };
    std::vector<Pending> pending;
    for (std::size_t i = 0; i < FDeleted.size(); ++i)
        pending.push_back({FDeleted[i].seq, 0, i});
    for (std::size_t i = 0; i < FRecords.size(); ++i)
        if (FRecords[i].status != Status::Unchanged)
            pending.push_back({FRecords[i].seq, FRecords[i].status == Status::Modified ? 1 : 2, i});
    // Sorted by sequence number, so the server gets the changes in the order they were made, e.g.
    // deleting a row (seq 7) before inserting one with the same key (seq 8).
    std::sort(pending.begin(), pending.end(),
              [](const Pending& a, const Pending& b) { return a.seq < b.seq; });

    std::vector<int> insertOf;   // request change index -> record index of an insert (or -1)
    std::vector<quint64> seqs;   // request change index -> log position
    std::vector<RowValues> rows; // request change index -> the row as sent (inserts and updates)
    for (const Pending& p : pending) {
        ChangeRecord change;
        if (p.kind == 0) {
            change.kind = ChangeRecord::Kind::Delete;
            change.original = originalKeys(FDeleted[p.index].original);
        } else if (p.kind == 1) {
            const Record& r = FRecords[p.index];
            change.kind = ChangeRecord::Kind::Update;
            for (const Field* f : own) {
                const auto at = static_cast<std::size_t>(f->Index());
                if (!sameValue(r.values[at], (*r.original)[at]))
                    change.values.append(NamedValue{columnName(*f), r.values[at]});
            }
            // An update that touches only columns outside the update table sends nothing. Skipping
            // it before the pushes below keeps the three vectors aligned with request.changes.
            if (change.values.isEmpty())
                continue;
            change.original = originalKeys(*r.original);
        } else {
            const Record& r = FRecords[p.index];
            change.kind = ChangeRecord::Kind::Insert;
            // Nulls are left to the table's defaults.
            for (const Field* f : own) {
                const QVariant& v = r.values[static_cast<std::size_t>(f->Index())];
                if (v.isValid() && !v.isNull())
                    change.values.append(NamedValue{columnName(*f), v});
            }
        }
        // These three vectors are indexed like request.changes. insertOf maps the server's
        // insertedKeys index back to a record, and seqs and rows are what FUnconfirmed needs to
        // settle later.
        insertOf.push_back(p.kind == 2 ? static_cast<int>(p.index) : -1);
        seqs.push_back(p.kind == 0 ? FDeleted[p.index].seq : FRecords[p.index].seq);
        rows.push_back(p.kind == 0 ? RowValues() : FRecords[p.index].values);
        request.changes.append(std::move(change));
    }

    if (FUnconfirmed) {
        // Changed since it was sent (or emptied): what was sent is settled first, then the log
        // as it is now goes with a key of its own.
        ApplyRequest same = request;
        same.key = FUnconfirmed->request.key;
        // Equal apart from the key means the same save is being sent again, so it keeps its key.
        // Otherwise the old request is resent to learn its outcome, the log is adjusted, and the
        // rebuilt log is saved. The recursion goes one level deep, since settleUnconfirmed either
        // clears FUnconfirmed or throws.
        if (!(same == FUnconfirmed->request)) {
            settleUnconfirmed();
            ApplyUpdates();
            return;
        }
    }

    ApplyResult result;
    // An empty request, such as one made only of updates with nothing to write, skips the server
    // but still commits the log below.
    if (!request.changes.isEmpty()) {
        // One key per save; the same save sent again keeps it.
        request.key =
            FUnconfirmed ? FUnconfirmed->request.key : QUuid::createUuid().toString(QUuid::WithoutBraces);
        try {
            result = FSession->Apply(request);
        } catch (const core::EGravacaoIncerta&) {
            // Kept with the row data so a later save can resend or settle it.
            FUnconfirmed = Unconfirmed{request, std::move(seqs), std::move(rows)};
            throw; // the changes stay cached, and so does the key they were sent with
        } catch (const core::EAbortTervalis&) {
            // Cancelled where that says nothing was stored (inside a transaction, which is then
            // rolled back); a session that cannot tell throws EGravacaoIncerta instead.
            throw;
        } catch (const std::exception& e) {
            FUnconfirmed.reset(); // refused: the pooler stored none of it
            // The log is kept, since CommitUpdates is not reached, so the user can correct the
            // data and save again.
            raise(QString::fromUtf8(e.what()));
        }
        FUnconfirmed.reset();
    }

    // Accepted: fill the keys the server gave the new rows, then forget the log.
    Field* seq = FSequenceField.isEmpty() ? nullptr : FindField(FSequenceField);
    for (auto it = result.insertedKeys.cbegin(); it != result.insertedKeys.cend(); ++it) {
        // Skipped without a sequence field, for an index the request never had, or for a change
        // that is not an insert.
        if (!seq || it.key() < 0 || it.key() >= static_cast<int>(insertOf.size()))
            continue;
        const int row = insertOf[static_cast<std::size_t>(it.key())];
        if (row < 0)
            continue;
        FRecords[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(seq->Index())] =
            seq->Convert(it.value());
        Q_EMIT fieldChanged(row, seq->Index());
    }
    // Only after the keys are filled does the whole log become unchanged.
    CommitUpdates();
    return;
}

void DataSet::settleUnconfirmed()
{
    // Taken as a copy, since FUnconfirmed is reset below while u is still read.
    const Unconfirmed u = *FUnconfirmed;
    ApplyResult result;
    try {
        // Resent with its original key, so a save the server already stored is answered as stored
        // rather than applied twice.
        result = FSession->Apply(u.request);
    } catch (const core::EGravacaoIncerta&) {
        throw; // still not known: kept for the next save
    } catch (const core::EAbortTervalis&) {
        throw;
    } catch (const std::exception&) {
        // Refused now, so it was not stored before either (a stored one is answered as stored).
        FUnconfirmed.reset();
        return;
    }
    FUnconfirmed.reset();
    // Stored: each row as sent is now the row as read; what was changed since stays pending.
    Field* seq = FSequenceField.isEmpty() ? nullptr : FindField(FSequenceField);
    for (std::size_t i = 0; i < u.seqs.size(); ++i) {
        const ChangeRecord& change = u.request.changes[static_cast<qsizetype>(i)];
        if (change.kind == ChangeRecord::Kind::Delete) {
            // The delete is done, so its log entry, if still there, is dropped by sequence number.
            std::erase_if(FDeleted, [&](const DeletedRecord& d) { return d.seq == u.seqs[i]; });
            continue;
        }
        // The row as sent, with the key the server gave it when it was an insert, is what the
        // server now holds.
        RowValues stored = u.rows[i];
        const auto key = result.insertedKeys.constFind(static_cast<int>(i));
        if (seq && key != result.insertedKeys.cend())
            stored[static_cast<std::size_t>(seq->Index())] = seq->Convert(key.value());
        const auto at = std::find_if(FRecords.begin(), FRecords.end(),
                                     [&](const Record& r) { return r.seq == u.seqs[i]; });
        if (at == FRecords.end()) {
            // A new row dropped from the log since: it was stored, so it now has to be deleted.
            if (change.kind == ChangeRecord::Kind::Insert)
                FDeleted.push_back(DeletedRecord{std::move(stored), FNextSeq++});
            continue;
        }
        const int row = static_cast<int>(at - FRecords.begin());
        if (seq && key != result.insertedKeys.cend() && at->status == Status::Inserted) {
            at->values[static_cast<std::size_t>(seq->Index())] =
                stored[static_cast<std::size_t>(seq->Index())];
            Q_EMIT fieldChanged(row, seq->Index());
        }
        // If the row is unchanged since sending, it matches the server and leaves the log. If it
        // changed since, it becomes an update against what was stored and keeps its sequence
        // number; a stored insert edited afterwards is sent next time as an update, not as a
        // second insert.
        bool same = true;
        for (std::size_t f = 0; f < stored.size() && same; ++f)
            same = sameValue(at->values[f], stored[f]);
        if (same) {
            at->status = Status::Unchanged;
            at->original.reset();
            at->seq = 0;
        } else {
            at->status = Status::Modified;
            at->original = std::make_unique<RowValues>(std::move(stored));
        }
    }
    // The count is rebuilt from what is left: one for each deleted entry and one for each changed
    // record.
    FChangeCount = static_cast<int>(FDeleted.size());
    for (const Record& r : FRecords)
        if (r.status != Status::Unchanged)
            ++FChangeCount;
}

void DataSet::CommitUpdates()
{
    // Called after an accepted save: every record counts as read, and deleted rows are forgotten.
    for (Record& r : FRecords) {
        r.status = Status::Unchanged;
        r.original.reset();
        r.seq = 0;
    }
    FDeleted.clear();
    FChangeCount = 0;
}

void DataSet::CancelUpdates()
{
    if (FState == State::Insert || FState == State::Edit)
        Cancel();
    Q_EMIT rowsAboutToBeReset();
    // New rows are dropped, modified rows get their original values back, and deleted rows return
    // at the end rather than at their old positions; the cursor then goes to the first row.
    std::vector<Record> kept;
    kept.reserve(FRecords.size() + FDeleted.size());
    for (Record& r : FRecords) {
        if (r.status == Status::Inserted)
            continue;
        if (r.original)
            r.values = std::move(*r.original);
        r.original.reset();
        r.status = Status::Unchanged;
        kept.push_back(std::move(r));
    }
    for (DeletedRecord& d : FDeleted)
        kept.push_back(Record{std::move(d.original), nullptr, 0, Status::Unchanged});
    FRecords = std::move(kept);
    FDeleted.clear();
    FChangeCount = 0;
    FUnconfirmed.reset(); // given up by the user: not sent again
    FCurrent = FRecords.empty() ? -1 : 0;
    Q_EMIT rowsReset();
    Q_EMIT currentChanged(FCurrent);
}

} // namespace tervalis::data
