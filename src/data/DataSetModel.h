#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace tervalis::data {

class DataSet;

// Item model over a DataSet: one row per record, one column per field (display text in the
// field's display format), and one role per field from FirstFieldRole carrying the raw value,
// so list views and QML-style delegates can address fields by name. IdRole carries the key.
class DataSetModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Roles { IdRole = Qt::UserRole, FirstFieldRole = Qt::UserRole + 1 };

    explicit DataSetModel(DataSet* ADataSet, QObject* AParent = nullptr);

    // Field whose value IdRole returns; by default the sequence field, else "CODIGO".
    void IdField(const QString& AName) { FIdField = AName; }
    // Role of a field by name (letter case ignored); -1 when absent.
    int RoleOf(const QString& AFieldName) const;

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    int idFieldIndex() const;

    QPointer<DataSet> FDataSet;
    QString FIdField;
};

} // namespace tervalis::data
