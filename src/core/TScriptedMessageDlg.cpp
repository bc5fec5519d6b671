/*
 * A test double that installs itself as the process presenter for its lifetime, records every
 * request and answers from a queue. It restores the previous presenter when destroyed.
 */
#include "core/TScriptedMessageDlg.h"

#include <QMutexLocker>

namespace tervalis::core {

TScriptedMessageDlg::TScriptedMessageDlg(bool aDefaultAnswer) : FDefaultAnswer(aDefaultAnswer)
{
    // The lambda captures this, so the object must not move while installed, and is not copyable.
    FPrevious = SetMessageDlgPresenter([this](const MessageDlgRequest& r) { return answer(r); });
}

TScriptedMessageDlg::~TScriptedMessageDlg()
{
    // Nested instances restore correctly only when destroyed in reverse order of creation.
    SetMessageDlgPresenter(std::move(FPrevious));
}

void TScriptedMessageDlg::Answer(bool aAnswer)
{
    QMutexLocker lock(&FMutex);
    FAnswers.append(aAnswer);
}

QList<MessageDlgRequest> TScriptedMessageDlg::Shown() const
{
    QMutexLocker lock(&FMutex);
    return FShown;
}

qsizetype TScriptedMessageDlg::Count() const
{
    QMutexLocker lock(&FMutex);
    return FShown.size();
}

void TScriptedMessageDlg::Clear()
{
    QMutexLocker lock(&FMutex);
    FShown.clear();
    FAnswers.clear();
}

bool TScriptedMessageDlg::answer(const MessageDlgRequest& aRequest)
{
    QMutexLocker lock(&FMutex);
    FShown.append(aRequest);
    // After Answer(false), two dialogs get false, then the default.
    return FAnswers.isEmpty() ? FDefaultAnswer : FAnswers.takeFirst();
}

} // namespace tervalis::core
