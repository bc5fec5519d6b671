#include "controllers/TControllerThread.h"

#include "core/EAbortTervalis.h"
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

    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false; // the end-of-task step has run
    bool Waited = false;   // someone waits, so the waiter frees the worker
    QThread* Worker = nullptr;
    QPointer<QEventLoop> WaitLoop; // UI thread only
};

namespace {

constexpr auto kTaskClass = "TControllerThread";
constexpr auto kTaskUnit = "Tervalis.Controller.Thread";

bool onUiThread()
{
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void reportFailure(const core::ExceptionTervalis& E)
{
    try {
        core::TModelUtilsLog::Instance()->WriteRecord(TControllerThread::ThreadErrorLines(E));
    } catch (...) {
    }
    core::THDMessageDlg::New()
        ->MsgTitle(TTervalisExceptions::kTitle)
        ->MsgQuestion(TTervalisExceptions::kQuestion)
        ->MsgBody(E.AMessage())
        ->MsgIcon(core::TMsgIcon::Error)
        ->MsgType(core::TMsgType::OK)
        ->DisplayMessage();
}

// Runs on the UI thread once the worker's procedure has returned or raised. Every failure marks the
// task failed before the end-of-task step runs, so nothing after it can claim success; all but the
// quiet abort are shown and logged with their text.
void endOfTask(const std::shared_ptr<TControllerThreadTask>& aTask)
{
    if (aTask->Error) {
        aTask->Failed = true;
        const auto reportar = [](const core::ExceptionTervalis& e) {
            try {
                reportFailure(e);
            } catch (...) {
            }
        };
        try {
            std::rethrow_exception(aTask->Error);
        } catch (const core::EAbortTervalis&) {
            // A deliberate quiet stop: the user has been told already, or chose it.
        } catch (const core::ExceptionTervalis& e) {
            reportar(e);
        } catch (const std::exception& e) {
            reportar(core::ExceptionTervalis(QString::fromUtf8(e.what()), QString::fromLatin1(kTaskClass),
                                             QString::fromLatin1(kTaskUnit)));
        } catch (...) {
            reportar(core::ExceptionTervalis(TControllerThread::kErroDesconhecido,
                                             QString::fromLatin1(kTaskClass),
                                             QString::fromLatin1(kTaskUnit)));
        }
    }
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
    // Known from the end-of-task step on, so that step can tell a failed task from a good one.
    if (FThread && FThread->Failed)
        return true;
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
