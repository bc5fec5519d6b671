#pragma once

#include "core/iHDMessageDlg.h"

#include <functional>

namespace tervalis::core {

// What one display of the dialog asks the user.
struct MessageDlgRequest
{
    QString Title;
    QString Question;
    QString Body;
    TMsgIcon Icon = TMsgIcon::Message;
    TMsgType Type = TMsgType::OK;
    bool AsQuestion = false; // DisplayQuestion rather than DisplayMessage
};

// Shows a request and returns the user's answer (true = yes/OK). The process has one presenter:
// the real modal dialog by default; tests install a scripted one so that nothing ever blocks.
using MessageDlgPresenter = std::function<bool(const MessageDlgRequest&)>;

// Installs aPresenter (the real dialog when empty) and returns the one it replaces.
MessageDlgPresenter SetMessageDlgPresenter(MessageDlgPresenter aPresenter);
// Shows the request through the current presenter, always on the UI thread.
bool PresentMessageDlg(const MessageDlgRequest& aRequest);
// The real modal dialog.
bool ShowModalMessageDlg(const MessageDlgRequest& aRequest);

// The button texts.
inline const QString kMsgButtonOk = QStringLiteral("OK (ENTER)");
inline const QString kMsgButtonYes = QStringLiteral("SIM (ENTER)");
inline const QString kMsgButtonNo = QStringLiteral("NÃO (ESC)");

class THDMessageDlg final : public iHDMessageDlg, public std::enable_shared_from_this<THDMessageDlg>
{
public:
    static iHDMessageDlgPtr New();

    iHDMessageDlgPtr MsgTitle(const QString& aValue) override;
    iHDMessageDlgPtr MsgQuestion(const QString& aValue) override;
    iHDMessageDlgPtr MsgBody(const QString& aValue) override;
    iHDMessageDlgPtr MsgIcon(TMsgIcon aValue) override;
    iHDMessageDlgPtr MsgType(TMsgType aValue) override;
    void DisplayMessage() override;
    bool DisplayQuestion() override;

private:
    THDMessageDlg() = default;
    MessageDlgRequest FRequest;
};

} // namespace tervalis::core
