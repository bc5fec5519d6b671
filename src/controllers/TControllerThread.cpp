#include "controllers/TControllerThread.h"

#include "core/EAbortTervalis.h"
#include "core/EAvisoTervalis.h"
#include "core/ExceptionTervalis.h"
#include "core/THDMessageDlg.h"
#include "core/TModelUtilsLog.h"
#include "core/TSessionStore.h"
#include "core/TTervalisExceptions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace tervalis::controllers {

using core::TTervalisExceptions;

// One task: shared by the runner, the worker and the end-of-task step, so that a runner dropped by
// its caller does not take a running task with it.
struct TControllerThreadTask
{
    std::function<void()> Proc;
    std::function<void()> Finaly;
    QString Mesage;
    std::exception_ptr Error; // written by the worker before it ends
    bool Failed = false;      // UI thread only
    // Tells the runner how the task ended before the final procedure runs, so that the final
    // procedure of a task nobody waits for can ask GetErroThread too.
    std::function<void(bool)> Ended;

    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false; // the end-of-task step has run
    bool Waited = false;   // someone waits, so the waiter frees the worker
    QThread* Worker = nullptr;
    QPointer<QEventLoop> WaitLoop; // UI thread only
    // Whose work it is, when the caller said so (UI thread only).
    bool HasOwner = false;
    QPointer<QObject> Owner;
    bool Shown() const { return !HasOwner || Owner; }
};

namespace {

bool onUiThread()
{
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void reportFailure(const core::ExceptionTervalis& E, bool AShown)
{
    try {
        core::TModelUtilsLog::Instance()->WriteRecord(TControllerThread::ThreadErrorLines(E));
    } catch (...) {
    }
    if (!AShown)
        return;
    core::THDMessageDlg::New()
        ->MsgTitle(TTervalisExceptions::kTitle)
        ->MsgQuestion(TTervalisExceptions::QuestionWithLog())
        ->MsgBody(E.AMessage())
        ->MsgIcon(core::TMsgIcon::Error)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

void reportFailureNoThrow(const core::ExceptionTervalis& E, bool AShown)
{
    try {
        reportFailure(E, AShown);
    } catch (...) {
    }
}

// Runs on the UI thread once the worker's procedure has returned or raised.
void endOfTask(const std::shared_ptr<TControllerThreadTask>& aTask)
{
    if (aTask->Error) {
        // Whatever ended the task, it failed: no caller may go on as if it had succeeded.
        aTask->Failed = true;
        try {
            std::rethrow_exception(aTask->Error);
        } catch (const core::EAbortTervalis&) {
            // A deliberate quiet stop: told to the user, if at all, where it was raised.
        } catch (const core::EAvisoTervalis& e) {
            // A user's mistake or a refused rule: a plain warning, no internal-error record.
            if (aTask->Shown())
                TTervalisExceptions::Aviso(e.message());
        } catch (const core::ExceptionTervalis& e) {
            if (!core::EAbortTervalis::Cancelamento(e))
                reportFailureNoThrow(e, aTask->Shown());
        } catch (const std::exception& e) {
            reportFailureNoThrow(core::ExceptionTervalis(QString::fromUtf8(e.what()),
                                                         QStringLiteral("std::exception"), QString()),
                                 aTask->Shown());
        } catch (...) {
            reportFailureNoThrow(
                core::ExceptionTervalis(QStringLiteral("Erro desconhecido."), QString(), QString()),
                aTask->Shown());
        }
    }
    if (aTask->Ended)
        aTask->Ended(aTask->Failed);
    if (auto finaly = std::exchange(aTask->Finaly, {})) {
        try {
            finaly();
        } catch (...) {
            TTervalisExceptions::Instance().HandleCurrentException(nullptr);
        }
    }

    QThread* toFree = nullptr;
    {
        std::lock_guard lock(aTask->Mutex);
        aTask->Finished = true;
        if (!aTask->Waited)
            toFree = std::exchange(aTask->Worker, nullptr);
    }
    aTask->Done.notify_all();
    if (aTask->WaitLoop)
        aTask->WaitLoop->quit();
    if (toFree) {
        toFree->wait(); // finished has been emitted; the thread is about to return
        delete toFree;
    }
}

} // namespace

iControllerThreadPtr TControllerThread::New()
{
    return std::shared_ptr<TControllerThread>(new TControllerThread());
}

TControllerThread::~TControllerThread() = default;

bool TControllerThread::GetErroThread()
{
    return FGetErroThread;
}

QThread* TControllerThread::GetThread()
{
    if (!FThread)
        return nullptr;
    std::lock_guard lock(FThread->Mutex);
    return FThread->Worker;
}

iControllerThreadPtr TControllerThread::Mesage(const QString& aValue)
{
    FMesage = aValue;
    return shared_from_this();
}

iControllerThreadPtr TControllerThread::Dono(QObject* aOwner)
{
    FDono = aOwner;
    FTemDono = true;
    return shared_from_this();
}

iControllerThreadPtr TControllerThread::OnFinalyProc(std::function<void()> aOnFinalyProc)
{
    FOnFinalyProc = std::move(aOnFinalyProc);
    return shared_from_this();
}

void TControllerThread::Syncronize(const std::function<void()>& aProc)
{
    if (onUiThread()) {
        aProc();
        return;
    }
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            try {
                aProc();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error)
        std::rethrow_exception(error);
}

void TControllerThread::Thread(std::function<void()> aThreadProc)
{
    auto task = std::make_shared<TControllerThreadTask>();
    task->Proc = std::move(aThreadProc);
    task->Finaly = std::exchange(FOnFinalyProc, {});
    task->Mesage = FMesage;
    task->HasOwner = std::exchange(FTemDono, false);
    task->Owner = std::exchange(FDono, nullptr);
    task->Ended = [runner = weak_from_this()](bool aFailed) {
        if (const auto r = runner.lock())
            r->FGetErroThread = aFailed;
    };

    QThread* worker = QThread::create([task] {
        try {
            if (task->Proc)
                task->Proc();
        } catch (...) {
            task->Error = std::current_exception();
        }
    });
    task->Worker = worker;
    QObject::connect(
        worker, &QThread::finished, QCoreApplication::instance(), [task] { endOfTask(task); },
        Qt::QueuedConnection);
    FThread = task;
    worker->start();
}

void TControllerThread::WaitFor()
{
    const auto task = FThread;
    if (!task)
        return;
    bool finished = false;
    {
        std::lock_guard lock(task->Mutex);
        task->Waited = true;
        finished = task->Finished;
    }
    if (!finished) {
        if (onUiThread()) {
            QEventLoop loop;
            task->WaitLoop = &loop;
            bool done = false;
            {
                std::lock_guard lock(task->Mutex);
                done = task->Finished;
            }
            if (!done)
                loop.exec(QEventLoop::ExcludeUserInputEvents);
            task->WaitLoop = nullptr;
        } else {
            std::unique_lock lock(task->Mutex);
            task->Done.wait(lock, [&] { return task->Finished; });
        }
    }
    QThread* worker = nullptr;
    {
        std::lock_guard lock(task->Mutex);
        worker = std::exchange(task->Worker, nullptr);
    }
    if (worker) {
        worker->wait();
        delete worker;
    }
    FGetErroThread = task->Failed;
}

QStringList TControllerThread::ThreadErrorLines(const core::ExceptionTervalis& E)
{
    const QString systemUser =
        core::TSessionStore::Instance()
            .TryGetItem(core::TSessionStore::kInstanceLogin, core::TSessionStore::kKeyUserName)
            .value_or(QString());
    return {TTervalisExceptions::kThreadErrorLine,
            TTervalisExceptions::kLabelWindowsUser + TTervalisExceptions::WindowsUserOrEmpty(),
            TTervalisExceptions::kLabelSystemUser + systemUser,
            TTervalisExceptions::kLabelClass + E.ClassName(),
            TTervalisExceptions::kLabelUnit + E.UnitName(),
            TTervalisExceptions::kLabelError + E.AMessage()};
}

} // namespace tervalis::controllers
