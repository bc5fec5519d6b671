/*
 * Keeps a list of bindings between widgets and fields of one DataSet and moves values both ways.
 * The dataset's signals drive show(), which puts the current row into each control, and its
 * beforePost runs Flush. Control signals drive userEdited(), which puts the dataset into edit and
 * calls write() to store the control's value in the field. FUpdating is set while show() or
 * write() runs, so the signals these raise are not taken as user input. A binding stays dirty with
 * an error while its text cannot be stored, and that error blocks the next Post.
 */
#include "data/FieldBinder.h"

#include "core/EAvisoTervalis.h"
#include "data/DataSet.h"

#include <QCheckBox>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <utility>

namespace tervalis::data {

FieldBinder::FieldBinder(DataSet* ADataSet, QObject* AParent) : QObject(AParent), FDataSet(ADataSet)
{
    // Moving to another row or reloading rows discards any pending input, since Refresh clears
    // every dirty flag, error and warning.
    connect(ADataSet, &DataSet::currentChanged, this, [this] { Refresh(); });
    connect(ADataSet, &DataSet::rowsReset, this, [this] { Refresh(); });
    connect(ADataSet, &DataSet::stateChanged, this, [this](DataSet::State AState) {
        // A cancelled edit shows the old values again; a new row shows its empty values.
        if (AState == DataSet::State::Browse || AState == DataSet::State::Insert)
            Refresh();
    });
    connect(ADataSet, &DataSet::fieldChanged, this, [this](int ARow, int AField) {
        // Skips changes made by write() itself and changes outside the current row, since ARow is
        // compared with RecNo() minus one.
        if (FUpdating || !FDataSet || ARow != FDataSet->RecNo() - 1)
            return;
        // Bindings still dirty keep the user's unsaved text rather than being overwritten by a
        // change from elsewhere.
        for (Binding& b : FBindings)
            if (const Field* f = FDataSet->FindField(b.field); f && f->Index() == AField && !b.dirty)
                show(b);
    });
    // Runs before every Post, however it was started, so a value still being typed is stored first
    // or the post is refused.
    connect(ADataSet, &DataSet::beforePost, this, [this] { Flush(); });
}

const FieldBinder::Binding* FieldBinder::find(QWidget* AWidget) const
{
    for (const Binding& b : FBindings)
        if (b.widget == AWidget)
            return &b;
    return nullptr;
}

FieldBinder::Binding* FieldBinder::find(QWidget* AWidget)
{
    // Shares the linear search with the const overload; the cast is sound because the binding
    // itself lives in FBindings, which this object owns.
    return const_cast<Binding*>(std::as_const(*this).find(AWidget));
}

FieldBinder& FieldBinder::Bind(QWidget* AWidget, const QString& AFieldName, const QVariant& ACheckedValue,
                               const QVariant& AUncheckedValue)
{
    // Each widget has at most one binding: rebinding drops the old one together with all its
    // connections.
    Unbind(AWidget);
    // Invalid checked or unchecked values fall back to true and false, so a plain check box writes
    // a boolean.
    FBindings.push_back(Binding{AWidget, AFieldName, ACheckedValue.isValid() ? ACheckedValue : QVariant(true),
                                AUncheckedValue.isValid() ? AUncheckedValue : QVariant(false), false});
    if (auto* e = qobject_cast<QLineEdit*>(AWidget)) {
        // textEdited fires only on user typing, not on setText from show(), so showing a row never
        // marks a line edit dirty.
        connect(e, &QLineEdit::textEdited, this, [this, e] { userEdited(e, false); });
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (Binding* b = find(e); b && b->dirty) {
                write(*b);
                // A failed write leaves the binding dirty, so unreadable text is not replaced by
                // the stored value.
                if (!b->dirty)
                    show(*b); // reformat, e.g. "1234,5" -> "1.234,50"; unreadable text stays as typed
            }
        });
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(AWidget)) {
        connect(p, &QPlainTextEdit::textChanged, this, [this, p] { userEdited(p, true); });
    } else if (auto* c = qobject_cast<QComboBox*>(AWidget)) {
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { userEdited(c, true); });
        if (c->isEditable())
            connect(c, &QComboBox::editTextChanged, this, [this, c] { userEdited(c, true); });
    } else if (auto* k = qobject_cast<QCheckBox*>(AWidget)) {
        connect(k, &QCheckBox::toggled, this, [this, k] { userEdited(k, true); });
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(AWidget)) {
        connect(d, &QDateTimeEdit::dateTimeChanged, this, [this, d] { userEdited(d, true); });
        // An impossible date changes no value: leaving the box says it is there.
        connect(d, &QDateTimeEdit::editingFinished, this, [this, d] {
            Binding* b = find(d);
            if (!b)
                return;
            // An impossible date does not change dateTime(), so dateTimeChanged never fired; the
            // binder is marked changed and the error is set here instead.
            if (DataImpossivel(d)) {
                FAlterado = true;
                checkDate(*b);
            } else if (!b->error.isEmpty()) {
                write(*b); // corrected back to the date it held: nothing changed, yet it is fine now
            }
        });
    }
    // The QPointer may already read null when destroyed fires, so null entries are removed as well
    // as the matching widget.
    connect(AWidget, &QObject::destroyed, this, [this, AWidget] {
        std::erase_if(FBindings,
                      [AWidget](const Binding& b) { return b.widget == nullptr || b.widget == AWidget; });
    });
    // A new binding shows the current row at once rather than waiting for the next dataset signal.
    show(FBindings.back());
    return *this;
}

void FieldBinder::Unbind(QWidget* AWidget)
{
    if (!find(AWidget))
        return;
    // Removes every connection from the widget to this binder, including the destroyed handler
    // added by Bind.
    disconnect(AWidget, nullptr, this, nullptr);
    std::erase_if(FBindings, [AWidget](const Binding& b) { return b.widget == AWidget; });
}

FieldBinder& FieldBinder::Rotulo(QWidget* AWidget, const QString& ARotulo)
{
    if (Binding* b = find(AWidget))
        b->label = ARotulo;
    return *this;
}

FieldBinder& FieldBinder::Verificar(QWidget* AWidget, TVerificacao AVerificacao)
{
    if (Binding* b = find(AWidget))
        b->check = std::move(AVerificacao);
    return *this;
}

void FieldBinder::Refresh()
{
    FAlterado = false;
    for (Binding& b : FBindings) {
        b.dirty = false;
        markError(b, QString());
        markWarning(b, QString());
        show(b);
    }
}

bool FieldBinder::DataImpossivel(const QDateTimeEdit* AEdit)
{
    if (!AEdit)
        return false;
    const QString texto = AEdit->text().trimmed();
    // An empty box, or one showing its special value text (the "no date" state), is not
    // impossible.
    if (texto.isEmpty() || texto == AEdit->specialValueText().trimmed())
        return false;
    // Impossible only when both parses fail: with format dd/MM/yyyy, "31/02/2026" is neither a
    // date-time nor a date, so the result is true.
    return !QDateTime::fromString(texto, AEdit->displayFormat()).isValid() &&
           !QDate::fromString(texto, AEdit->displayFormat()).isValid();
}

bool FieldBinder::checkDate(Binding& B)
{
    auto* d = qobject_cast<QDateTimeEdit*>(B.widget.data());
    if (!d || !DataImpossivel(d))
        return false;
    B.dirty = true;
    markError(B, invalidText(B, d->text().trimmed(), true));
    return true;
}

QString FieldBinder::invalidText(const Binding& B, const QString& AText, bool ADate) const
{
    const Field* f = FDataSet ? FDataSet->FindField(B.field) : nullptr;
    // The message names the field by the Rotulo caption if set, else the field's display label,
    // else the bound field name.
    const QString nome = !B.label.isEmpty() ? B.label : f ? f->DisplayLabel() : B.field;
    return (ADate ? QStringLiteral("'%1' não é uma data válida para o campo %2.")
                  : QStringLiteral("'%1' não é um valor válido para o campo %2."))
        .arg(AText, nome);
}

void FieldBinder::Commit()
{
    for (Binding& b : FBindings) {
        // A date box holding an impossible date is skipped: writing it would store the box's
        // dateTime(), not the text the user sees.
        if (checkDate(b) || !b.dirty)
            continue;
        write(b);
        if (!b.dirty && qobject_cast<QLineEdit*>(b.widget.data()))
            show(b); // as leaving the box does: "1234,5" -> "1.234,50"
    }
}

void FieldBinder::Flush()
{
    // Only the first binding with an error is reported; the exception stops the post and leaves
    // every control's text in place.
    Commit();
    // Text that cannot be read blocks the save with its reason; the text stays for correction.
    for (const Binding& b : FBindings)
        if (b.dirty && !b.error.isEmpty())
            throw core::EAvisoTervalis(b.error, QStringLiteral("FieldBinder"),
                                       QStringLiteral("Tervalis.Data.FieldBinder"));
}

QString FieldBinder::Aviso(QWidget* AWidget) const
{
    const Binding* b = find(AWidget);
    return b ? b->warning : QString();
}

QString FieldBinder::Erro(QWidget* AWidget) const
{
    const Binding* b = find(AWidget);
    return b ? b->error : QString();
}

void FieldBinder::userEdited(QWidget* AWidget, bool AWriteNow)
{
    if (FUpdating || !FDataSet || !FDataSet->Active())
        return;
    Binding* b = find(AWidget);
    if (!b)
        return;
    const Field* f = FDataSet->FindField(b->field);
    // Read-only fields never put the dataset into edit.
    if (!f || f->ReadOnly())
        return;
    // Insert and Edit states are kept as they are; only Browse has to be switched.
    if (FDataSet->state() == DataSet::State::Browse)
        FDataSet->Edit();
    b->dirty = true;
    FAlterado = true;
    // Plain text goes in on every key so that Post from a toolbar action never misses input;
    // typed values (money, numbers, dates) wait until the text is complete.
    if (AWriteNow || f->DataType() == FieldType::String)
        write(*b);
}

void FieldBinder::write(Binding& B)
{
    if (!FDataSet || !B.widget)
        return;
    Field* f = FDataSet->FindField(B.field);
    if (!f || (FDataSet->state() != DataSet::State::Edit && FDataSet->state() != DataSet::State::Insert))
        return;
    QVariant value;
    QWidget* w = B.widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        value = e->text();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        value = p->toPlainText();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        const QVariant data = c->currentIndex() >= 0 ? c->currentData() : QVariant();
        // Editable combos always write their text, since the user may have typed something that
        // matches no item.
        value = data.isValid() && !c->isEditable() ? data : QVariant(c->currentText());
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        value = k->isChecked() ? B.checked : B.unchecked;
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        // The minimum date stands for "no date".
        if (d->dateTime() == d->minimumDateTime() && !d->specialValueText().isEmpty())
            value = QVariant();
        else if (f->DataType() == FieldType::Date)
            value = d->date();
        else
            value = d->dateTime();
    } else {
        // Nothing is written and the binding stays dirty.
        return; // labels are display only
    }
    FUpdating = true;
    try {
        // Value converts to the field type and throws when it cannot; the dataset's fieldChanged
        // then arrives while FUpdating is set and is ignored.
        f->Value(value);
        B.dirty = false;
        markError(B, QString());
    } catch (const std::exception&) {
        // Unreadable input stays in the control (and dirty) with its reason until corrected; the
        // save is refused with that reason (Flush), which names the field as the user knows it.
        FUpdating = false;
        // Only line edits hold free text that may be unreadable; a failure from any other control
        // is passed on to the caller.
        if (qobject_cast<QLineEdit*>(w) == nullptr)
            throw;
        const bool data = f->DataType() == FieldType::Date || f->DataType() == FieldType::DateTime;
        markError(B, invalidText(B, value.toString().trimmed(), data));
        return;
    }
    FUpdating = false;
    // The warning check runs only after a successful store, so a check never sees text the field
    // rejected.
    check(B);
}

void FieldBinder::check(Binding& B)
{
    auto* e = qobject_cast<QLineEdit*>(B.widget.data());
    if (!B.check || !e)
        return;
    const QString texto = e->text().trimmed();
    // An empty box never shows a warning, whatever the check would answer.
    markWarning(B, texto.isEmpty() ? QString() : B.check(texto));
}

void FieldBinder::markWarning(Binding& B, const QString& AWarning)
{
    // Skipping an unchanged message avoids a repolish of the widget on every keystroke.
    if (B.warning == AWarning)
        return;
    B.warning = AWarning;
    paint(B);
}

void FieldBinder::markError(Binding& B, const QString& AError)
{
    if (B.error == AError)
        return;
    B.error = AError;
    paint(B);
}

void FieldBinder::paint(Binding& B)
{
    if (!B.widget)
        return;
    // The template's style draws a control with "invalido" set in red; the hint says why.
    const QString motivo = B.error.isEmpty() ? B.warning : B.error;
    // An error takes priority over a warning for both the red marking and the tooltip text.
    B.widget->setProperty("invalido", !motivo.isEmpty());
    B.widget->setToolTip(motivo);
    B.widget->style()->unpolish(B.widget);
    // unpolish then polish makes the style read the changed "invalido" property again; without
    // this the colour would not follow it.
    B.widget->style()->polish(B.widget);
}

void FieldBinder::show(Binding& B)
{
    if (!B.widget || !FDataSet)
        return;
    // A closed dataset shows every control empty, as a null value and empty text.
    const Field* f = FDataSet->Active() ? FDataSet->FindField(B.field) : nullptr;
    const QVariant value = f ? f->Value() : QVariant();
    const QString text = f ? f->DisplayText() : QString();
    FUpdating = true;
    QWidget* w = B.widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A text box takes no more than its column holds: the server would refuse the rest.
        if (f && f->DataType() == FieldType::String && f->Size() > 0 && e->inputMask().isEmpty() &&
            e->maxLength() > f->Size())
            e->setMaxLength(f->Size());
        e->setText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(f ? f->AsString() : QString());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Looks up the item by data first, then by the field's text; a non-editable combo with
        // neither ends with no item selected (index -1).
        int at = value.isValid() && !value.isNull() ? c->findData(value) : -1;
        if (at < 0)
            at = c->findText(f ? f->AsString() : QString());
        if (at >= 0 || !c->isEditable())
            c->setCurrentIndex(at);
        else
            c->setEditText(f ? f->AsString() : QString());
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        // With checked value "S", the box is ticked only when the field's text is "S"; a null
        // field is always unticked.
        const bool on =
            value.isValid() && !value.isNull() &&
            (B.checked.typeId() == QMetaType::Bool ? convert::ToBoolean(value)
                                                   : convert::ToText(value) == convert::ToText(B.checked));
        k->setChecked(on);
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        // The minimum date is how the box shows "no date", matching write(), which turns it back
        // into null when special value text is set.
        if (!f || value.isNull() || !value.isValid())
            d->setDateTime(d->minimumDateTime());
        else if (f->DataType() == FieldType::Date)
            d->setDate(f->AsDate());
        else
            d->setDateTime(f->AsDateTime());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(text);
    }
    FUpdating = false;
}

} // namespace tervalis::data
