#pragma once

#include "data/FieldBinder.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace tervalis::views {

// The date text typed so far, digit by digit over the pattern of aFormato ("dd/MM/yyyy" gives
// "__/__/____" to start from): where aDigito goes at aPosicao, and where the next one will.
struct TDigitacaoData
{
    QString Texto;
    int Proxima = 0;
};
// aMolde is a date written in the box's format (which characters are digits); false when aTexto
// does not follow it.
bool SegueMolde(const QString& aTexto, const QString& aMolde);
TDigitacaoData DigitarData(const QString& aTexto, const QString& aMolde, int aPosicao, QChar aDigito);

// A date box that keeps what the user typed. The control would change a date that does not exist
// ("31/02/2026" becomes the month's last day, or the old date comes back on leaving the box); here
// the digits go in as typed over the pattern, the date is taken when the text is one, and an
// impossible date stays in the box for the binder to draw invalid and to refuse the save with
// (FieldBinder::DataImpossivel). Arrows, the calendar and the rest stay the control's own.
template <class Base> class TCaixaData final : public Base
{
public:
    using Base::Base;

protected:
    QValidator::State validate(QString& aTexto, int& aPosicao) const override
    {
        if (SegueMolde(aTexto, molde()) && !valida(aTexto))
            return QValidator::Intermediate;
        return Base::validate(aTexto, aPosicao);
    }
    void fixup(QString& aTexto) const override
    {
        if (!SegueMolde(aTexto, molde()))
            Base::fixup(aTexto);
    }
    void keyPressEvent(QKeyEvent* aTecla) override
    {
        const QString texto = aTecla->text();
        const auto modificadores = aTecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (this->isReadOnly() || texto.size() != 1 || !texto.at(0).isDigit() || modificadores) {
            Base::keyPressEvent(aTecla);
            return;
        }
        QLineEdit* edit = this->lineEdit();
        const int posicao = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const TDigitacaoData d = DigitarData(edit->text(), molde(), posicao, texto.at(0));
        {
            // The control's own reaction to the text (re-reading it section by section) is what
            // rewrites the date; it sees the text when it is complete.
            const QSignalBlocker bloqueio(edit);
            edit->setText(d.Texto);
            edit->setCursorPosition(d.Proxima);
        }
        if (d.Proxima >= d.Texto.size())
            tomar(d.Proxima);
        aTecla->accept();
    }
    // Tab would only move to the next part of the date and put the old date back: a date that
    // does not exist leaves the box as it is.
    bool focusNextPrevChild(bool aProximo) override
    {
        if (data::FieldBinder::DataImpossivel(this))
            return sair(aProximo);
        return Base::focusNextPrevChild(aProximo);
    }
    void focusOutEvent(QFocusEvent* aEvento) override
    {
        tomar(-1);
        // Leaving the box would put the old date back: the impossible one stays to be corrected.
        if (data::FieldBinder::DataImpossivel(this)) {
            QWidget::focusOutEvent(aEvento);
            Q_EMIT this->editingFinished();
            return;
        }
        Base::focusOutEvent(aEvento);
    }

private:
    // The focus goes to the next (or previous) control that takes Tab, past the box's own parts and
    // the containers that hand the focus on (a tab control would give it back to the box).
    bool sair(bool aProximo)
    {
        QWidget* w = aProximo ? this->nextInFocusChain() : this->previousInFocusChain();
        while (w && w != this &&
               (this->isAncestorOf(w) || w->isAncestorOf(this) || qobject_cast<QTabWidget*>(w) ||
                !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)))
            w = aProximo ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this)
            return false;
        w->setFocus(aProximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    QString molde() const { return this->textFromDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0))); }
    bool valida(const QString& aTexto) const
    {
        return QDateTime::fromString(aTexto, this->displayFormat()).isValid() ||
               QDate::fromString(aTexto, this->displayFormat()).isValid();
    }
    // The typed text as the box's value, when it is a date.
    void tomar(int aCursor)
    {
        const QString texto = this->lineEdit()->text();
        if (!SegueMolde(texto, molde()) || !valida(texto))
            return;
        QDateTime valor = QDateTime::fromString(texto, this->displayFormat());
        if (!valor.isValid())
            valor = QDateTime(QDate::fromString(texto, this->displayFormat()), QTime(0, 0));
        if (valor != this->dateTime())
            this->setDateTime(valor);
        if (aCursor >= 0)
            this->lineEdit()->setCursorPosition(aCursor);
    }
};

} // namespace tervalis::views
