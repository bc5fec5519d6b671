#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tervalis::server {

// The threads that do whatever may block (pool acquire, queries, password checks), so that the
// threads serving connections never wait. A fixed number of threads and a bounded queue: when
// both are full new work is refused at once instead of piling up.
class WorkerPool final
{
public:
    WorkerPool(unsigned threads, std::size_t queueMax);
    ~WorkerPool(); // stop()
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False (and `task` untouched) when every thread is busy and `queueMax` tasks already wait.
    bool trySubmit(std::function<void()>& task);
    // Work that must run whatever the load (the next piece of an answer already begun, releasing
    // what a closed connection held). After stop() it runs on the caller's thread.
    void submit(std::function<void()> task);
    // Runs what is queued, then joins the threads.
    void stop();

    unsigned threads() const { return static_cast<unsigned>(FThreadCount); }
    std::size_t queueMax() const { return FQueueMax; }

private:
    void work();

    const std::size_t FQueueMax;
    const std::size_t FThreadCount;
    std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<std::function<void()>> FQueue;
    std::vector<std::thread> FThreads;
    std::size_t FBusy = 0; // threads running a task
    bool FStopping = false;
};

} // namespace tervalis::server
