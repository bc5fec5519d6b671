#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace tervalis::data {

enum class FieldType { String, Integer, Float, Money, Date, DateTime, Time, Boolean, Blob };

// One column of a result as the server describes it.
struct ColumnInfo
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    int decimals = 0;
    bool nullable = true;
    bool key = false; // part of its base table's primary key
    bool autoIncrement = false;
    QString baseTable; // empty for computed columns
    QString baseColumn;
};

using RowValues = std::vector<QVariant>;

struct ResultSet
{
    QList<ColumnInfo> columns;
    std::vector<RowValues> rows;
};

// A named statement parameter; a QDate value travels as a date, anything else as text.
struct ParamValue
{
    QString name;
    QVariant value;
    bool operator==(const ParamValue&) const = default;
};
using ParamList = QList<ParamValue>;

struct NamedValue
{
    QString name;
    QVariant value;
    bool operator==(const NamedValue&) const = default;
};

struct ChangeRecord
{
    enum class Kind { Insert, Update, Delete };
    Kind kind = Kind::Insert;
    QList<NamedValue> values;   // new values (insert, update)
    QList<NamedValue> original; // key values as read (update, delete)
    bool operator==(const ChangeRecord&) const = default;
};

struct ApplyRequest
{
    QString table;
    QStringList keyFields;
    QString sequenceField;
    QList<ChangeRecord> changes;
    // The idempotency key of the save: the same for a request sent again, so it is applied once.
    QString key;
    bool operator==(const ApplyRequest&) const = default;
};

struct ApplyResult
{
    QHash<int, QVariant> insertedKeys; // change index -> key the server gave the row
};

// What a DataSet needs from the server. Failures are thrown (std::exception) with the server's or
// the transport's text; the DataSet decides how to report them. An Apply whose outcome is not known
// (sent, answer lost or abandoned) throws core::EGravacaoIncerta.
class IDataSession
{
public:
    virtual ~IDataSession() = default;
    virtual ResultSet Open(const QString& ASql, const ParamList& AParams) = 0;
    virtual ApplyResult Apply(const ApplyRequest& ARequest) = 0;
};

} // namespace tervalis::data
