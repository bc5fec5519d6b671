/*
 * Builds and shows the program's message dialogs through one replaceable presenter. THDMessageDlg
 * collects title, texts, icon and type through chained setters, then passes a copy of that request
 * to PresentMessageDlg. PresentMessageDlg reads the installed presenter under a mutex and uses the
 * built-in modal dialog when none is installed. A call from a thread other than the application's
 * is handed to that thread, and the caller waits for the answer.
 */
#include "core/THDMessageDlg.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>

namespace tervalis::core {

namespace {

// A function-local static, so the mutex is built on first use, before any presenter is read or
// installed.
QMutex& presenterMutex()
{
    static QMutex m;
    return m;
}

MessageDlgPresenter& currentPresenter()
{
    // Starts empty, which PresentMessageDlg treats as the built-in modal dialog.
    static MessageDlgPresenter presenter;
    return presenter;
}

// Message, and any value not listed, falls through to the information pixmap.
QStyle::StandardPixmap pixmapFor(TMsgIcon aIcon)
{
    switch (aIcon) {
    case TMsgIcon::Attention:
        return QStyle::SP_MessageBoxWarning;
    case TMsgIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    case TMsgIcon::Like:
        return QStyle::SP_DialogApplyButton;
    case TMsgIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case TMsgIcon::Message:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

} // namespace

// Returning the previous presenter lets a caller put it back later, as TScriptedMessageDlg does in
// its destructor.
MessageDlgPresenter SetMessageDlgPresenter(MessageDlgPresenter aPresenter)
{
    QMutexLocker lock(&presenterMutex());
    return std::exchange(currentPresenter(), std::move(aPresenter));
}

bool PresentMessageDlg(const MessageDlgRequest& aRequest)
{
    MessageDlgPresenter presenter;
    {
        QMutexLocker lock(&presenterMutex());
        // Copied under the lock and called after it is released. A long modal exec therefore does
        // not block other threads that install presenters, and a presenter replaced meanwhile
        // still finishes this call.
        presenter = currentPresenter();
    }
    if (!presenter)
        presenter = &ShowModalMessageDlg;

    auto* app = QCoreApplication::instance();
    // Without an application object, or already on its thread, the presenter runs right here.
    if (!app || QThread::currentThread() == app->thread())
        return presenter(aRequest);
    // Only the UI thread may show a window: hand the request over and wait for the answer.
    bool answer = false;
    // BlockingQueuedConnection keeps this thread waiting until the lambda has run on the
    // application thread, so the references to answer and aRequest stay valid.
    QMetaObject::invokeMethod(
        app, [&] { answer = presenter(aRequest); }, Qt::BlockingQueuedConnection);
    return answer;
}

bool ShowModalMessageDlg(const MessageDlgRequest& aRequest)
{
    // Parented to the active window, or top-level when there is none; it lives on the stack until
    // exec returns.
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("HDMessageDlg"));
    dialog.setWindowTitle(aRequest.Title);
    dialog.setModal(true);

    // Widgets are children of the dialog, so they are deleted with it.
    auto* icon = new QLabel(&dialog);
    const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(dialog.style()->standardIcon(pixmapFor(aRequest.Icon)).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    auto* question = new QLabel(aRequest.Question, &dialog);
    QFont bold = question->font();
    bold.setBold(true);
    // Scales the point size by 1.15, so a 10 pt font becomes 11.5 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    question->setFont(bold);
    question->setWordWrap(true);
    auto* body = new QLabel(aRequest.Body, &dialog);
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* texts = new QVBoxLayout;
    texts->addWidget(question);
    texts->addWidget(body);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    // Stretch factor 1 gives the text column all the extra width beside the icon.
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Only Type decides between yes/no and OK; AsQuestion is not read here.
    if (aRequest.Type == TMsgType::Question) {
        auto* yes = new QPushButton(kMsgButtonYes, &dialog);
        auto* no = new QPushButton(kMsgButtonNo, &dialog);
        yes->setDefault(true);
        QObject::connect(yes, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(no, &QPushButton::clicked, &dialog, &QDialog::reject);
        buttons->addWidget(yes);
        buttons->addWidget(no);
    } else {
        auto* ok = new QPushButton(kMsgButtonOk, &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        buttons->addWidget(ok);
    }

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addLayout(buttons);
    dialog.setMinimumWidth(420);

    // QDialog already maps Enter to the default button and Escape to reject.
    return dialog.exec() == QDialog::Accepted;
}

iHDMessageDlgPtr THDMessageDlg::New()
{
    // The constructor is private, so make_shared cannot reach it. Shared ownership is needed for
    // shared_from_this in the setters.
    return std::shared_ptr<THDMessageDlg>(new THDMessageDlg());
}

iHDMessageDlgPtr THDMessageDlg::MsgTitle(const QString& aValue)
{
    FRequest.Title = aValue;
    // Returning the shared pointer lets the setters chain. The object must be owned by a
    // shared_ptr, which New guarantees.
    return shared_from_this();
}

iHDMessageDlgPtr THDMessageDlg::MsgQuestion(const QString& aValue)
{
    FRequest.Question = aValue;
    return shared_from_this();
}

iHDMessageDlgPtr THDMessageDlg::MsgBody(const QString& aValue)
{
    FRequest.Body = aValue;
    return shared_from_this();
}

iHDMessageDlgPtr THDMessageDlg::MsgIcon(TMsgIcon aValue)
{
    FRequest.Icon = aValue;
    return shared_from_this();
}

iHDMessageDlgPtr THDMessageDlg::MsgType(TMsgType aValue)
{
    FRequest.Type = aValue;
    return shared_from_this();
}

void THDMessageDlg::DisplayMessage()
{
    // Works on a copy, so the stored request keeps its fields for the next display. The answer is
    // dropped.
    MessageDlgRequest request = FRequest;
    request.AsQuestion = false;
    PresentMessageDlg(request);
}

bool THDMessageDlg::DisplayQuestion()
{
    MessageDlgRequest request = FRequest;
    request.AsQuestion = true;
    // The presenter's answer: true for yes or OK, false for no or a dialog otherwise closed.
    return PresentMessageDlg(request);
}

} // namespace tervalis::core
