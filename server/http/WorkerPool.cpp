/*
 * Runs tasks on a fixed set of threads fed from one mutex-guarded queue. trySubmit() refuses work
 * once queued plus running tasks reach queueMax plus the thread count. submit() always queues, or
 * runs the task on the caller after stop(). Each thread in work() sleeps on the condition
 * variable, takes the front task and counts as busy until the task has run and been released.
 * stop() sets the flag, wakes every thread and joins them once the queue is drained.
 */
#include "http/WorkerPool.h"

#include <exception>

namespace tervalis::server {

WorkerPool::WorkerPool(unsigned threads, std::size_t queueMax)
    : FQueueMax(queueMax), FThreadCount(threads > 0 ? threads : 1)
{
    FThreads.reserve(FThreadCount);
    for (std::size_t i = 0; i < FThreadCount; ++i)
        FThreads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    stop();
}

bool WorkerPool::trySubmit(std::function<void()>& task)
{
    {
        std::lock_guard lock(FMutex);
        // Example: with 4 threads and queueMax 8, 4 busy tasks and 8 waiting give 12 >= 12, so the
        // task is refused.
        if (FStopping || FQueue.size() + FBusy >= FQueueMax + FThreadCount)
            return false;
        FQueue.push_back(std::move(task));
    }
    FWake.notify_one();
    return true;
}

void WorkerPool::submit(std::function<void()> task)
{
    {
        std::lock_guard lock(FMutex);
        if (!FStopping) {
            FQueue.push_back(std::move(task));
            // Clearing the task marks it as queued. A task still set after the lock means stop()
            // had begun, so it runs here.
            task = nullptr;
        }
    }
    if (task)
        task();
    else
        FWake.notify_one();
}

void WorkerPool::stop()
{
    {
        std::lock_guard lock(FMutex);
        if (FStopping)
            return;
        FStopping = true;
    }
    FWake.notify_all();
    for (auto& t : FThreads)
        t.join();
    FThreads.clear();
}

void WorkerPool::work()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(FMutex);
            // After stop() the predicate holds, but threads keep taking tasks until the queue is
            // empty.
            FWake.wait(lock, [this] { return FStopping || !FQueue.empty(); });
            if (FQueue.empty())
                return; // stopping, and nothing left to run
            task = std::move(FQueue.front());
            FQueue.pop_front();
            ++FBusy;
        }
        try {
            task();
        } catch (...) {
            // A task answers its own errors; one that escapes must not take the pooler down.
        }
        task = nullptr; // what it held goes before the thread counts as free
        std::lock_guard lock(FMutex);
        --FBusy;
    }
}

} // namespace tervalis::server
