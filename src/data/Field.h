#pragma once

#include "core/Money.h"
#include "data/DataSession.h"

#include <QDate>
#include <QDateTime>
#include <QFlags>
#include <QString>
#include <QVariant>

#include <string_view>

namespace tervalis::data {

class DataSet;

enum class ProviderFlag { InUpdate = 0x1, InWhere = 0x2, InKey = 0x4 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)

// A column of a DataSet and typed access to its value in the current row.
class Field final
{
public:
    static constexpr auto kClassName = "Field";
    static constexpr auto kUnitName = "Tervalis.Data.Field";

    Field(DataSet* AOwner, int AIndex, const ColumnInfo& AInfo);

    int Index() const noexcept { return FIndex; }
    const QString& FieldName() const noexcept { return FName; }
    FieldType DataType() const noexcept { return FType; }
    int Size() const noexcept { return FSize; }
    int Decimals() const noexcept { return FDecimals; }
    const QString& OriginTable() const noexcept { return FOriginTable; }
    const QString& OriginColumn() const noexcept { return FOriginColumn; }
    bool AutoIncrement() const noexcept { return FAutoIncrement; }

    bool Required() const noexcept { return FRequired; }
    Field& Required(bool AValue)
    {
        FRequired = AValue;
        return *this;
    }
    bool ReadOnly() const noexcept { return FReadOnly; }
    Field& ReadOnly(bool AValue)
    {
        FReadOnly = AValue;
        return *this;
    }
    ProviderFlags Flags() const noexcept { return FProviderFlags; }
    Field& Flags(ProviderFlags AValue)
    {
        FProviderFlags = AValue;
        return *this;
    }
    const QString& DisplayFormat() const noexcept { return FDisplayFormat; }
    Field& DisplayFormat(const QString& AValue)
    {
        FDisplayFormat = AValue;
        return *this;
    }
    const QString& DisplayLabel() const noexcept { return FDisplayLabel.isEmpty() ? FName : FDisplayLabel; }
    Field& DisplayLabel(const QString& AValue)
    {
        FDisplayLabel = AValue;
        return *this;
    }

    // Value of the current row (null when the dataset is empty or closed).
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    qint64 AsInteger() const;
    double AsFloat() const;
    core::Money AsMoney() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    // Value as shown to the user: the display format applied, dates in dd/MM/yyyy.
    QString DisplayText() const;
    // The value as first read, before any change still in the change log.
    QVariant OldValue() const;

    // Setters need the dataset in insert or edit state; the value is converted to the field's type.
    void Value(const QVariant& AValue);
    void AsString(const QString& AValue);
    void AsInteger(qint64 AValue);
    void AsFloat(double AValue);
    void AsMoney(core::Money AValue);
    void AsDate(const QDate& AValue);
    void AsDateTime(const QDateTime& AValue);
    void AsBoolean(bool AValue);
    void Clear();

    // Conversion of any value to this field's storage type; throws ExceptionTervalis when impossible.
    QVariant Convert(const QVariant& AValue) const;
    // Text of a stored value in this field's display form.
    QString FormatValue(const QVariant& AValue) const;

private:
    DataSet* FOwner;
    int FIndex;
    QString FName;
    FieldType FType;
    int FSize;
    int FDecimals;
    QString FOriginTable;
    QString FOriginColumn;
    bool FAutoIncrement;
    bool FRequired;
    bool FReadOnly = false;
    ProviderFlags FProviderFlags;
    QString FDisplayFormat;
    QString FDisplayLabel;
};

// Conversions shared by fields, sessions and adapters.
namespace convert {
QString ToText(const QVariant& AValue);
bool ToBoolean(const QVariant& AValue);
// "###,###,##0.00" style patterns in pt_BR separators; an optional text prefix ("R$ ") is kept.
QString FormatNumber(double AValue, const QString& APattern);
QString FormatMoney(core::Money AValue, const QString& APattern);
// Reads the database's "yyyy-MM-dd HH:mm:ss" as a local date-time; anything else (zero dates,
// fractions, other layouts) is an invalid QDateTime. The result is in the system time zone
// (Qt::TimeZone), looked up once, because Qt's Qt::LocalTime re-reads the zone file on every value.
QDateTime DateTimeFromDatabase(std::string_view AText);
} // namespace convert

} // namespace tervalis::data

Q_DECLARE_OPERATORS_FOR_FLAGS(tervalis::data::ProviderFlags)
Q_DECLARE_METATYPE(tervalis::core::Money)
