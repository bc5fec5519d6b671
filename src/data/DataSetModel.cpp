/*
 * Adapts a DataSet to Qt's item-model interface. The constructor relays each dataset signal to the
 * matching reset, insert, remove or dataChanged notification, and the read methods answer from the
 * dataset's row access. Display text comes from the field's formatting, while EditRole and the
 * per-field roles carry the raw value. FDataSet is a QPointer, so every method returns empty
 * results once the dataset is destroyed.
 */
#include "data/DataSetModel.h"

#include "data/DataSet.h"

namespace tervalis::data {

DataSetModel::DataSetModel(DataSet* ADataSet, QObject* AParent)
    : QAbstractTableModel(AParent), FDataSet(ADataSet)
{
    // Each begin call must be closed by the end call from its paired signal, so the dataset has to
    // emit the two signals in that order around each change.
    connect(ADataSet, &DataSet::rowsAboutToBeReset, this, [this] { beginResetModel(); });
    connect(ADataSet, &DataSet::rowsReset, this, [this] { endResetModel(); });
    connect(ADataSet, &DataSet::rowAboutToBeInserted, this,
            [this](int ARow) { beginInsertRows({}, ARow, ARow); });
    // The row argument of rowInserted is dropped, because endInsertRows closes whatever
    // beginInsertRows opened.
    connect(ADataSet, &DataSet::rowInserted, this, [this] { endInsertRows(); });
    connect(ADataSet, &DataSet::rowAboutToBeRemoved, this,
            [this](int ARow) { beginRemoveRows({}, ARow, ARow); });
    connect(ADataSet, &DataSet::rowRemoved, this, [this] { endRemoveRows(); });
    // A change to the id field also changes IdRole for every column of that row. A second
    // dataChanged therefore covers the whole row, listing only IdRole.
    connect(ADataSet, &DataSet::fieldChanged, this, [this](int ARow, int AField) {
        const QModelIndex at = index(ARow, AField);
        Q_EMIT dataChanged(at, at);
        if (AField == idFieldIndex())
            Q_EMIT dataChanged(index(ARow, 0), index(ARow, columnCount() - 1), {IdRole});
    });
}

int DataSetModel::rowCount(const QModelIndex& AParent) const
{
    // Only the invisible root has children, so any valid parent gives 0 rows.
    return AParent.isValid() || !FDataSet ? 0 : FDataSet->RecordCount();
}

int DataSetModel::columnCount(const QModelIndex& AParent) const
{
    return AParent.isValid() || !FDataSet ? 0 : FDataSet->FieldCount();
}

int DataSetModel::idFieldIndex() const
{
    if (!FDataSet)
        return -1;
    // The explicit IdField is tried first, then the sequence field, then "CODIGO"; empty names are
    // skipped and the first name found wins. For example, with IdField unset, a sequence field
    // absent from the fields and CODIGO at index 0, the result is 0.
    for (const QString& name : {FIdField, FDataSet->SequenceField(), QStringLiteral("CODIGO")})
        if (!name.isEmpty())
            if (const Field* f = FDataSet->FindField(name))
                return f->Index();
    return -1;
}

int DataSetModel::RoleOf(const QString& AFieldName) const
{
    const Field* f = FDataSet ? FDataSet->FindField(AFieldName) : nullptr;
    // Roles are FirstFieldRole plus the field index, so field 3 gets Qt::UserRole + 4.
    return f ? FirstFieldRole + f->Index() : -1;
}

QVariant DataSetModel::data(const QModelIndex& AIndex, int ARole) const
{
    // The row check rejects stale indexes that outlived removed rows.
    if (!FDataSet || !AIndex.isValid() || AIndex.row() >= rowCount())
        return {};
    const int row = AIndex.row();
    if (ARole == IdRole) {
        const int id = idFieldIndex();
        // With no id field, IdRole falls back to the 0-based row number.
        return id < 0 ? QVariant(row) : FDataSet->RowValue(row, id);
    }
    // Field roles are checked before the column, so a delegate can read any field's raw value
    // through an index of any column.
    if (ARole >= FirstFieldRole && ARole < FirstFieldRole + FDataSet->FieldCount())
        return FDataSet->RowValue(row, ARole - FirstFieldRole);
    if (AIndex.column() >= columnCount())
        return {};
    const Field* f = FDataSet->Fields(AIndex.column());
    switch (ARole) {
    case Qt::DisplayRole:
        return f->FormatValue(FDataSet->RowValue(row, AIndex.column()));
    case Qt::EditRole:
        return FDataSet->RowValue(row, AIndex.column());
    case Qt::TextAlignmentRole:
        // Money, Float and Integer columns are right-aligned; other types use the view's default
        // alignment.
        if (f->DataType() == FieldType::Money || f->DataType() == FieldType::Float ||
            f->DataType() == FieldType::Integer)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    // Only horizontal display headers come from field labels; every other case goes to the base
    // class.
    if (AOrientation == Qt::Horizontal && ARole == Qt::DisplayRole && FDataSet && ASection >= 0 &&
        ASection < FDataSet->FieldCount())
        return FDataSet->Fields(ASection)->DisplayLabel();
    return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
}

QHash<int, QByteArray> DataSetModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert(IdRole, QByteArrayLiteral("id"));
    if (FDataSet)
        for (int i = 0; i < FDataSet->FieldCount(); ++i)
            names.insert(FirstFieldRole + i, FDataSet->Fields(i)->FieldName().toUtf8());
    return names;
}

} // namespace tervalis::data
