#pragma once

#include "data/DataSession.h"
#include "data/Field.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tervalis::data {

// The client dataset: the rows of the last open, a cursor, the edit states and a log of cached
// changes (with the values as read) that ApplyUpdates sends to the server's update table.
// Free of widgets, so models run headless; DataSetModel and FieldBinder adapt it to views.
class DataSet final : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "DataSet";
    static constexpr auto kUnitName = "Tervalis.Data.DataSet";

    enum class State { Inactive, Browse, Insert, Edit };
    Q_ENUM(State)

    explicit DataSet(QObject* AParent = nullptr);
    ~DataSet() override;

    // --- statement and session
    void Session(std::shared_ptr<IDataSession> ASession) { FSession = std::move(ASession); }
    const std::shared_ptr<IDataSession>& Session() const { return FSession; }
    void CommandText(const QString& ASql) { FCommandText = ASql; }
    const QString& CommandText() const { return FCommandText; }
    // Parameters of the next Open; kept for Refresh.
    void Params(const ParamList& AParams) { FParams = AParams; }
    const ParamList& Params() const { return FParams; }
    // Runs the statement through the session; throws what the session throws (dataset left closed).
    void Open();
    // Runs the statement and the parameters of the last successful open again, keeping the cursor
    // on the same key when it is still there.
    void Refresh();
    void Close();
    // Loads rows without a session (in-memory tables, tests).
    void Load(ResultSet AResult);
    // An empty, active dataset with the given columns (in-memory tables).
    void CreateDataSet(const QList<ColumnInfo>& AColumns);

    // --- update target
    void UpdateTableName(const QString& AValue) { FUpdateTableName = AValue; }
    const QString& UpdateTableName() const { return FUpdateTableName; }
    void SequenceField(const QString& AValue) { FSequenceField = AValue; }
    const QString& SequenceField() const { return FSequenceField; }

    // --- fields
    int FieldCount() const { return static_cast<int>(FFields.size()); }
    Field* Fields(int AIndex) const;
    // Name matched without regard to letter case; throws ExceptionTervalis when absent.
    Field* FieldByName(const QString& AName) const;
    Field* FindField(const QString& AName) const;
    QStringList FieldNames() const;

    // --- state and cursor
    State state() const { return FState; }
    bool Active() const { return FState != State::Inactive; }
    int RecordCount() const { return static_cast<int>(FRecords.size()); }
    // 1-based position of the cursor; 0 when there are no rows.
    int RecNo() const { return FRecords.empty() ? 0 : FCurrent + 1; }
    void RecNo(int AValue);
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    bool IsEmpty() const { return FRecords.empty(); }
    void First();
    void Next();
    void Prior();
    void Last();
    // Moves to the first row whose fields equal the values (text compare, optionally ignoring case).
    bool Locate(const QStringList& AFields, const QVariantList& AValues, bool ACaseInsensitive = false);
    bool Locate(const QString& AField, const QVariant& AValue, bool ACaseInsensitive = false);

    // --- editing (changes stay in the log until ApplyUpdates)
    void Insert(); // new row at the cursor
    void Append(); // new row at the end
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Number of pending cached changes (inserted, modified and deleted rows).
    int MassiveCount() const { return FChangeCount; }
    bool UpdatesPending() const { return FChangeCount > 0; }
    // Sends the log to the update table; leaves no pending change. When the server refuses, throws
    // ExceptionTervalis with its text and the log stays as it was. When the outcome is not known
    // (answer lost, late, or the wait cancelled) throws core::EGravacaoIncerta and keeps the sent
    // changes with their idempotency key: the next call sends them again with that key first, so
    // they are stored once whatever happened to the first sending.
    void ApplyUpdates();
    // Whether a sent batch awaits confirmation (see ApplyUpdates).
    bool UnconfirmedPending() const { return FUnconfirmed.has_value(); }
    // Drops every pending change, returning the rows to the values as read.
    void CancelUpdates();
    // Accepts every pending change locally (in-memory tables).
    void CommitUpdates();

    // --- row access for adapters (0-based rows)
    QVariant RowValue(int ARow, int AField) const;
    bool RowIsChanged(int ARow) const;

    // Values are written through fields; this is their way in.
    QVariant CurrentValue(int AField) const;
    QVariant CurrentOldValue(int AField) const;
    void SetCurrentValue(int AField, const QVariant& AValue);

Q_SIGNALS:
    void stateChanged(tervalis::data::DataSet::State AState);
    void currentChanged(int ARow);           // cursor moved (-1 when empty)
    void fieldChanged(int ARow, int AField); // one value of a row changed
    void rowsAboutToBeReset();
    void rowsReset(); // opened, closed, refreshed or reloaded
    void rowAboutToBeInserted(int ARow);
    void rowInserted(int ARow);
    void rowAboutToBeRemoved(int ARow);
    void rowRemoved(int ARow);
    void beforePost(); // editors flush pending input here

private:
    enum class Status : quint8 { Unchanged, Inserted, Modified };
    struct Record
    {
        RowValues values;
        std::unique_ptr<RowValues> original; // values as read, for modified rows
        quint64 seq = 0;                     // order of the first change
        Status status = Status::Unchanged;
    };
    struct DeletedRecord
    {
        RowValues original;
        quint64 seq = 0;
    };

    [[noreturn]] void raise(const QString& AMessage) const;
    void requireActive() const;
    void requireBrowse();
    void setState(State AState);
    void setCurrent(int ARow);
    void buildFields(const QList<ColumnInfo>& AColumns);
    void insertAt(int ARow);
    QVariant keyValueOfCurrent() const;
    Field* keyField() const;
    bool fieldInUpdateTable(const Field& AField) const;
    QString columnName(const Field& AField) const;
    // A batch whose outcome was not known: what was sent (with its key), the log position (seq)
    // of each change and the whole row as it was sent (inserts and updates).
    struct Unconfirmed
    {
        ApplyRequest request;
        std::vector<quint64> seqs;
        std::vector<RowValues> rows;
    };
    // Sends the unconfirmed batch again with its key and, when it is stored, takes it out of the
    // log (its rows as sent become the rows as read). Forgets it when the pooler refuses it.
    void settleUnconfirmed();

    std::shared_ptr<IDataSession> FSession;
    QString FCommandText;
    ParamList FParams;
    QString FUpdateTableName;
    QString FSequenceField;

    std::vector<std::unique_ptr<Field>> FFields;
    std::vector<Record> FRecords;
    std::vector<DeletedRecord> FDeleted;
    RowValues FEditBackup; // current row before Edit, for Cancel
    State FState = State::Inactive;
    int FCurrent = -1;
    bool FEof = true;
    bool FBof = true;
    int FChangeCount = 0;
    quint64 FNextSeq = 1;
    std::optional<Unconfirmed> FUnconfirmed;
};

} // namespace tervalis::data
