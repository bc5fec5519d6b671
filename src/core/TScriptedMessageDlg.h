#pragma once

#include "core/THDMessageDlg.h"

#include <QList>
#include <QMutex>

namespace tervalis::core {

// For tests: while alive, every message dialog of the process is answered from a queue instead of
// being shown, and each request is recorded. With the queue empty the default answer is given.
class TScriptedMessageDlg final
{
public:
    explicit TScriptedMessageDlg(bool aDefaultAnswer = true);
    ~TScriptedMessageDlg();
    TScriptedMessageDlg(const TScriptedMessageDlg&) = delete;
    TScriptedMessageDlg& operator=(const TScriptedMessageDlg&) = delete;

    void Answer(bool aAnswer);
    QList<MessageDlgRequest> Shown() const;
    qsizetype Count() const;
    void Clear();

private:
    bool answer(const MessageDlgRequest& aRequest);

    mutable QMutex FMutex;
    QList<bool> FAnswers;
    QList<MessageDlgRequest> FShown;
    bool FDefaultAnswer;
    MessageDlgPresenter FPrevious;
};

} // namespace tervalis::core
