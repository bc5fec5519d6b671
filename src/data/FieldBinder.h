#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <vector>

class QWidget;

namespace tervalis::data {

class DataSet;

// Two-way binding of edit controls to the fields of a DataSet: controls show the current row
// (in the field's display format) and typing into a control puts the dataset into edit and writes
// the field. Supported: QLineEdit, QPlainTextEdit, QComboBox, QCheckBox, QDateEdit/QDateTimeEdit
// (QDateTimeEdit covers both) and QLabel (display only). UI thread only.
class FieldBinder final : public QObject
{
    Q_OBJECT
public:
    explicit FieldBinder(DataSet* ADataSet, QObject* AParent = nullptr);

    // ACheckedValue / AUncheckedValue: what a QCheckBox writes (default true/false); a combo box
    // writes its item data when the items carry data, else the text.
    FieldBinder& Bind(QWidget* AWidget, const QString& AFieldName, const QVariant& ACheckedValue = {},
                      const QVariant& AUncheckedValue = {});
    void Unbind(QWidget* AWidget);
    // Shows the current row in every bound control.
    void Refresh();
    // Writes input not yet written (also done right before every Post). Text that a typed field
    // cannot read (money, numbers, dates) stays in its control and makes Flush, and so the Post,
    // throw with the reason.
    void Flush();
    // Why the text in the control cannot be stored; empty when it can.
    QString Erro(QWidget* AWidget) const;

private:
    struct Binding
    {
        QPointer<QWidget> widget;
        QString field;
        QVariant checked;
        QVariant unchecked;
        bool dirty = false;
        QString error;
    };
    void show(Binding& ABinding);
    void markError(Binding& ABinding, const QString& AError);
    void write(Binding& ABinding);
    void userEdited(QWidget* AWidget, bool AWriteNow);
    Binding* find(QWidget* AWidget);

    QPointer<DataSet> FDataSet;
    std::vector<Binding> FBindings;
    bool FUpdating = false;
};

} // namespace tervalis::data
