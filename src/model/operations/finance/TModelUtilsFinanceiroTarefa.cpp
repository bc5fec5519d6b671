/*
 * Runs a finance task on its own QThread and blocks the caller until it ends. An exception from
 * the task is kept in a shared exception_ptr and rethrown here after the wait. Tervalis and
 * standard exceptions are logged and shown in an error dialog, and Executar returns true only when
 * nothing was thrown.
 */
#include "model/operations/finance/TModelUtilsFinanceiroTarefa.h"

#include "core/ExceptionTervalis.h"
#include "core/THDMessageDlg.h"
#include "core/TModelUtilsLog.h"
#include "core/TSessionStore.h"
#include "core/TTervalisExceptions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>

namespace tervalis::model {

namespace {

// Log writing is wrapped so that a failure to read the session or write the record still lets the
// dialog below appear; the dialog body falls back to message() when AMessage is empty.
void relatarFalha(const core::ExceptionTervalis& e)
{
    using core::TTervalisExceptions;
    try {
        const QString usuario =
            core::TSessionStore::Instance()
                .TryGetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserName)
                .value_or(QString());
        core::TModelUtilsLog::Instance()->WriteRecord(
            {TTervalisExceptions::kThreadErrorLine,
             TTervalisExceptions::kLabelWindowsUser + TTervalisExceptions::WindowsUserOrEmpty(),
             TTervalisExceptions::kLabelSystemUser + usuario,
             TTervalisExceptions::kLabelClass + e.ClassName(), TTervalisExceptions::kLabelUnit + e.UnitName(),
             TTervalisExceptions::kLabelError + e.AMessage()});
    } catch (...) {
    }
    core::THDMessageDlg::New()
        ->MsgTitle(TTervalisExceptions::kTitle)
        ->MsgQuestion(TTervalisExceptions::kQuestion)
        ->MsgBody(e.AMessage().isEmpty() ? e.message() : e.AMessage())
        ->MsgIcon(core::TMsgIcon::Error)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

} // namespace

bool TModelUtilsFinanceiroTarefa::Executar(const QString& aMensagem, const std::function<void()>& aTarefa)
{
    Q_UNUSED(aMensagem)
    auto erro = std::make_shared<std::exception_ptr>();
    std::unique_ptr<QThread> worker(QThread::create([aTarefa, erro] {
        try {
            aTarefa();
        } catch (...) {
            *erro = std::current_exception();
        }
    }));
    worker->setObjectName(QStringLiteral("financeiro"));

    auto* app = QCoreApplication::instance();
    const bool interface = app && QThread::currentThread() == app->thread();
    if (interface) {
        QEventLoop loop;
        // finished is emitted on the worker thread; the queued connection delivers quit to this
        // thread's loop.
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        worker->start();
        if (!worker->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        worker->start();
    }
    // Joins the thread before erro is read and before the unique_ptr deletes the QThread.
    worker->wait();

    if (!*erro)
        return true;
    try {
        std::rethrow_exception(*erro);
    } catch (const core::ExceptionTervalis& e) {
        relatarFalha(e);
    } catch (const std::exception& e) {
        // Wrapped with this class's names so a standard exception is reported like a Tervalis one;
        // other exception types produce no report but still return false.
        relatarFalha(core::ExceptionTervalis(QString::fromUtf8(e.what()),
                                             QStringLiteral("TModelUtilsFinanceiroTarefa"),
                                             QStringLiteral("Tervalis.Model.Utils.Financeiro.Tarefa")));
    } catch (...) {
    }
    return false;
}

} // namespace tervalis::model
