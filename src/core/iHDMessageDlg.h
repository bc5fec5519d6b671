#pragma once

#include <QString>

#include <memory>

namespace tervalis::core {

enum class TMsgIcon { Attention, Error, Like, Message, Question };
enum class TMsgType { OK, Question };

class iHDMessageDlg;
using iHDMessageDlgPtr = std::shared_ptr<iHDMessageDlg>;

// The message dialog, built by chaining title, question line, body, icon and type, then shown.
class iHDMessageDlg
{
public:
    virtual ~iHDMessageDlg() = default;
    virtual iHDMessageDlgPtr MsgTitle(const QString& aValue) = 0;
    virtual iHDMessageDlgPtr MsgQuestion(const QString& aValue) = 0;
    virtual iHDMessageDlgPtr MsgBody(const QString& aValue) = 0;
    virtual iHDMessageDlgPtr MsgIcon(TMsgIcon aValue) = 0;
    virtual iHDMessageDlgPtr MsgType(TMsgType aValue) = 0;
    // Modal; returns once the user closed it.
    virtual void DisplayMessage() = 0;
    // Modal; true exactly when the user chose yes (Enter), false on no (Escape).
    virtual bool DisplayQuestion() = 0;
};

} // namespace tervalis::core
