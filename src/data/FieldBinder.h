#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <vector>

class QDateTimeEdit;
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
    // The name the user knows the control's field by (its caption): what messages name.
    FieldBinder& Rotulo(QWidget* AWidget, const QString& ARotulo);
    // A check of the text a line edit stores (a CPF or CNPJ): a non-empty answer is a warning
    // that does not stop the value from being stored; the control is drawn invalid with it.
    using TVerificacao = std::function<QString(const QString&)>;
    FieldBinder& Verificar(QWidget* AWidget, TVerificacao AVerificacao);
    // Shows the current row in every bound control.
    void Refresh();
    // Writes input not yet written, as leaving its control would (what every action does first,
    // whichever way it was triggered). Text that cannot be read stays, drawn invalid.
    void Commit();
    // Commit, then refuses (EAvisoTervalis, naming the field by its label) while any control holds
    // text that its typed field cannot read (money, numbers, dates); also done right before every
    // Post. The text stays in its control for correction.
    void Flush();
    // Why the text in the control cannot be stored; empty when it can.
    QString Erro(QWidget* AWidget) const;
    // The warning of the control's check (Verificar) for what it holds; empty when none.
    QString Aviso(QWidget* AWidget) const;
    // A date box holding a complete text that is no date ("31/02/2026"), as typed.
    static bool DataImpossivel(const QDateTimeEdit* AEdit);
    // The user changed something since the row was last shown (typing, a pick, a tick).
    bool Alterado() const { return FAlterado; }
    void Alterado(bool AValue) { FAlterado = AValue; }

private:
    struct Binding
    {
        QPointer<QWidget> widget;
        QString field;
        QVariant checked;
        QVariant unchecked;
        bool dirty = false;
        QString error;
        QString label;
        TVerificacao check;
        QString warning;
    };
    void show(Binding& ABinding);
    void markError(Binding& ABinding, const QString& AError);
    void markWarning(Binding& ABinding, const QString& AWarning);
    void paint(Binding& ABinding);
    void check(Binding& ABinding);
    // Marks a date box holding an impossible date (dirty, with its reason); false when it holds none.
    bool checkDate(Binding& ABinding);
    QString invalidText(const Binding& ABinding, const QString& AText, bool ADate) const;
    void write(Binding& ABinding);
    void userEdited(QWidget* AWidget, bool AWriteNow);
    Binding* find(QWidget* AWidget);
    const Binding* find(QWidget* AWidget) const;

    QPointer<DataSet> FDataSet;
    std::vector<Binding> FBindings;
    bool FUpdating = false;
    bool FAlterado = false;
};

} // namespace tervalis::data
