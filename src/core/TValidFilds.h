#pragma once

#include "core/iHDMessageDlg.h"
#include "core/iValidators.h"

namespace tervalis::core {

// Required-field check over the direct children of a container. The controls it knows:
// QLineEdit (empty text; with an input mask, the displayed empty mask "__/__/____" or "__:__:__"
// counts as empty, which is how a masked date or time entry shows nothing typed), QComboBox (no
// item selected, index -1), QPlainTextEdit/QTextEdit (empty text), QDateEdit/QTimeEdit/QDateTimeEdit
// (their null state: a special-value text is set and the value sits at the minimum, so the control
// shows the special text instead of a date).
class TValidFilds final : public iValidFilds, public std::enable_shared_from_this<TValidFilds>
{
public:
    static iValidFildsPtr New();
    iValidFildsPtr CheckFilds(QWidget* aParent) override;

    // Whether aWidget is a control of a known kind that holds nothing.
    static bool IsEmptyControl(const QWidget* aWidget);

private:
    TValidFilds();
    iHDMessageDlgPtr FHDMessage;
};

} // namespace tervalis::core
