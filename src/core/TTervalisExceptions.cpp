/*
 * Routes exceptions that escape event handlers to the user and the log. Cancels are dropped, and
 * EAvisoTervalis becomes a plain warning dialog. Every other exception shows an error dialog
 * naming the log file, then appends a time-stamped record of user, class, window and message.
 * TTervalisApplication::notify and Guard catch exceptions and pass them to HandleCurrentException,
 * which rethrows to sort them.
 */
#include "core/TTervalisExceptions.h"

#include "core/EAbortTervalis.h"
#include "core/EAvisoTervalis.h"
#include "core/ExceptionTervalis.h"
#include "core/THDMessageDlg.h"
#include "core/TModelUtilsLog.h"
#include "core/TervalisSystem.h"

#include <QWidget>

namespace tervalis::core {

// One builder is reused for every report, so report sets each field every time.
TTervalisExceptions::TTervalisExceptions() : FHDMessage(THDMessageDlg::New()) {}

TTervalisExceptions& TTervalisExceptions::Instance()
{
    static TTervalisExceptions instance;
    return instance;
}

QString TTervalisExceptions::QuestionWithLog()
{
    QString path;
    try {
        path = TModelUtilsLog::Instance()->Path();
    } catch (...) {
        // Reporting must not fail for want of a log.
    }
    // With log path "C:/app/app.log", the text is kQuestion, a newline, then that path.
    return path.isEmpty() ? kQuestion : kQuestion + u'\n' + path;
}

TExceptionParts TTervalisExceptions::PartsOf(const std::exception& E)
{
    // Only ExceptionTervalis carries class and unit; any other exception gives what() as UTF-8
    // with both left empty.
    if (const auto* te = dynamic_cast<const ExceptionTervalis*>(&E))
        return {te->message(), te->ClassName(), te->UnitName()};
    return {QString::fromUtf8(E.what()), QString(), QString()};
}

QStringList TTervalisExceptions::RecordLines(const TExceptionParts& aParts, const QString& aWindowsUser,
                                             const QString& aFormName, const QString& aFormTitle)
{
    return {kLabelWindowsUser + aWindowsUser, kLabelClass + aParts.ClassName, kLabelForm + aFormName,
            kLabelFormTitle + aFormTitle,     kLabelUnit + aParts.UnitName,   kLabelMessage + aParts.Message};
}

QString TTervalisExceptions::MessageOf(const std::exception& E)
{
    return PartsOf(E).Message;
}

QString TTervalisExceptions::WindowsUserOrEmpty()
{
    try {
        return SystemUserName();
    } catch (...) {
        return QString();
    }
}

void TTervalisExceptions::Exceptions(QObject* aSender, const std::exception& E)
{
    if (EAbortTervalis::Cancelamento(E))
        return;
    // Warnings write no log record.
    if (const auto* aviso = dynamic_cast<const EAvisoTervalis*>(&E)) {
        Aviso(aviso->message());
        return;
    }
    report(aSender, PartsOf(E));
}

void TTervalisExceptions::Aviso(const QString& aMensagem)
{
    try {
        THDMessageDlg::New()
            ->MsgTitle(kTituloAviso)
            ->MsgQuestion(kQuestaoAviso)
            ->MsgBody(aMensagem)
            ->MsgIcon(TMsgIcon::Attention)
            ->MsgType(TMsgType::OK)
            ->DisplayMessage();
    } catch (...) {
        // Reporting must not fail.
    }
}

void TTervalisExceptions::Exceptions(QObject* aSender, const QString& aMessage)
{
    report(aSender, {aMessage, QString(), QString()});
}

void TTervalisExceptions::report(QObject* /*aSender*/, const TExceptionParts& parts)
{
    try {
        FHDMessage->MsgTitle(kTitle)
            ->MsgQuestion(QuestionWithLog())
            ->MsgBody(parts.Message)
            ->MsgIcon(TMsgIcon::Error)
            ->MsgType(TMsgType::OK)
            ->DisplayMessage();
    } catch (...) {
        // The record below still has to be written.
    }
    QString formName;
    QString formTitle;
    // Read after DisplayMessage returns, so with the modal dialog this is the window active once
    // it closed, or empty when there is none.
    if (const QWidget* window = QApplication::activeWindow()) {
        formName = window->objectName();
        formTitle = window->windowTitle();
    }
    try {
        // Each step is wrapped so that a failing dialog or log never lets an exception out of the
        // handler.
        TModelUtilsLog::Instance()->WriteRecord(
            RecordLines(parts, WindowsUserOrEmpty(), formName, formTitle));
    } catch (...) {
        // A log that cannot be written is not reported beyond the dialog already shown.
    }
}

void TTervalisExceptions::HandleCurrentException(QObject* aSender)
{
    try {
        // Rethrows the exception in flight to sort it by type, so this must be called from inside
        // a catch block.
        throw;
    } catch (const EAbortTervalis&) {
    } catch (const std::exception& e) {
        Exceptions(aSender, e);
    } catch (...) {
        // Anything not derived from std::exception is reported with a fixed message.
        Exceptions(aSender, QStringLiteral("Erro desconhecido."));
    }
}

void TTervalisExceptions::Guard(QObject* aSender, const std::function<void()>& aProc)
{
    try {
        aProc();
    } catch (...) {
        // Goes through the process handler, so the builder it uses exists before the first report.
        Instance().HandleCurrentException(aSender);
    }
}

TTervalisApplication::TTervalisApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Builds the handler together with the application, before any event can throw.
    TTervalisExceptions::Instance();
}

bool TTervalisApplication::notify(QObject* aReceiver, QEvent* aEvent)
{
    try {
        return QApplication::notify(aReceiver, aEvent);
    } catch (...) {
        TTervalisExceptions::Instance().HandleCurrentException(aReceiver);
    }
    // Reached only after an exception was handled; the event counts as not handled.
    return false;
}

} // namespace tervalis::core
