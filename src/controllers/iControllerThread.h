#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QThread;

namespace tervalis::controllers {

class iControllerThread;
using iControllerThreadPtr = std::shared_ptr<iControllerThread>;

// Runs one procedure per task on a worker thread; the end-of-task step runs on the UI thread.
// Every failure of a task (any exception but the quiet abort) is logged and shown to the user in
// the error dialog with its text.
class iControllerThread
{
public:
    virtual ~iControllerThread() = default;
    // Whether the task that last ended failed (any exception). Set before that task's final
    // procedure runs, so the final procedure can tell success from failure.
    virtual bool GetErroThread() = 0;
    // The current worker; null once it has been freed.
    virtual QThread* GetThread() = 0;
    virtual iControllerThreadPtr Mesage(const QString& aValue) = 0;
    // The next task is aOwner's work: if aOwner is gone when the task ends (a window closed at
    // log-off), a failure is logged but not shown, since nobody is left who asked for it.
    virtual iControllerThreadPtr Dono(QObject* aOwner) = 0;
    // Run once on the UI thread after the next task ends, failed or not.
    virtual iControllerThreadPtr OnFinalyProc(std::function<void()> aOnFinalyProc) = 0;
    // Runs aProc on the UI thread and returns when it has run (at once on the UI thread). An
    // exception aProc raises is raised again to the caller.
    virtual void Syncronize(const std::function<void()>& aProc) = 0;
    virtual void Thread(std::function<void()> aThreadProc) = 0;
    // Waits for the current task and its end-of-task step; on the UI thread the hand-overs keep
    // being handled meanwhile (user input is held back).
    virtual void WaitFor() = 0;
};

} // namespace tervalis::controllers
