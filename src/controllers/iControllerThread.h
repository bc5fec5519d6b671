#pragma once

#include <QString>

#include <functional>
#include <memory>

class QThread;

namespace tervalis::controllers {

class iControllerThread;
using iControllerThreadPtr = std::shared_ptr<iControllerThread>;

// Runs one procedure per task on a worker thread; the end-of-task step runs on the UI thread.
class iControllerThread
{
public:
    virtual ~iControllerThread() = default;
    // Whether the last task failed (any exception); known from its end-of-task step on.
    virtual bool GetErroThread() = 0;
    // The current worker; null once it has been freed.
    virtual QThread* GetThread() = 0;
    virtual iControllerThreadPtr Mesage(const QString& aValue) = 0;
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
