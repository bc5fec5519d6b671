/*
 * Walks the direct children of a container and stops at the first widget that is tagged required
 * and holds nothing. Grandchildren are not visited. For that widget it shows an error dialog
 * naming the field by its tooltip, gives the widget focus and throws EAbortTervalis, so the
 * caller's save is abandoned. When nothing is missing it returns itself, so calls can be chained.
 */
#include "core/TValidFilds.h"

#include "core/EAbortTervalis.h"
#include "core/THDMessageDlg.h"
#include "core/TervalisTag.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tervalis::core {

TValidFilds::TValidFilds() : FHDMessage(THDMessageDlg::New()) {}

iValidFildsPtr TValidFilds::New()
{
    // The constructor is private, so make_shared cannot reach it; the object must still end up in
    // a shared_ptr for shared_from_this in CheckFilds to work.
    return std::shared_ptr<TValidFilds>(new TValidFilds());
}

bool TValidFilds::IsEmptyControl(const QWidget* aWidget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(aWidget)) {
        // With an input mask, text() keeps the mask's literal separators (an untouched date mask
        // reads "//"), so an empty date or time entry is caught by its displayed blank pattern
        // instead.
        if (!edit->inputMask().isEmpty()) {
            const QString shown = edit->displayText();
            if (shown == QStringLiteral("__/__/____") || shown == QStringLiteral("__:__:__"))
                return true;
        }
        return edit->text().isEmpty();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(aWidget))
        return combo->currentIndex() < 0;
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(aWidget))
        return memo->toPlainText().isEmpty();
    if (const auto* memo = qobject_cast<const QTextEdit*>(aWidget))
        return memo->toPlainText().isEmpty();
    if (const auto* dateTime = qobject_cast<const QDateTimeEdit*>(aWidget))
        return !dateTime->specialValueText().isEmpty() && dateTime->dateTime() == dateTime->minimumDateTime();
    // Any other widget kind never counts as empty, so tagging it required does not block a save.
    return false;
}

iValidFildsPtr TValidFilds::CheckFilds(QWidget* aParent)
{
    if (!aParent)
        return shared_from_this();
    const QObjectList children = aParent->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || !IsRequired(widget) || !IsEmptyControl(widget))
            continue;
        FHDMessage->MsgTitle(QStringLiteral("Sistema"))
            ->MsgQuestion(QStringLiteral("Campos obrigatórios."))
            ->MsgBody(QStringLiteral("O campo, ") + widget->toolTip() +
                      QStringLiteral(", precisa ser preenchido!"))
            ->MsgIcon(TMsgIcon::Error)
            ->MsgType(TMsgType::OK)
            ->DisplayMessage();
        widget->setFocus();
        throw EAbortTervalis();
    }
    return shared_from_this();
}

} // namespace tervalis::core
