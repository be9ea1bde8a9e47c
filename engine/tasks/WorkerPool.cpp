/*
 * Runs queued jobs on a fixed set of threads, first in, first out. One mutex guards the queue, the
 * running count and the stop flags; `wake` tells workers of a new job or of the stop, and `idle`
 * tells WaitIdle that nothing is left. The destructor lets the workers drain the queue, while
 * Shutdown empties it first and waits only for the jobs already running.
 */
#include "engine/tasks/WorkerPool.h"

#include "engine/core/Log.h"

namespace engine {

WorkerPool::WorkerPool(size_t count) {
    if (count == 0) count = 1;
    for (size_t i = 0; i < count; ++i) threads.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& t : threads)
        if (t.joinable()) t.join();
}

void WorkerPool::Shutdown() {
    size_t dropped = 0;
    {
        std::lock_guard lock(mutex);
        shutDown = true;
        stopping = true;
        dropped = jobs.size();
        jobs.clear();
    }
    wake.notify_all();
    for (auto& t : threads)
        if (t.joinable()) t.join();
    if (dropped > 0) Log::Info("[WorkerPool] Shutdown: " + std::to_string(dropped) + " jobs not begun are dropped");
}

bool WorkerPool::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, timeout, [this] { return running == 0 && jobs.empty(); });
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(2);
    return pool;
}

void WorkerPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        if (shutDown) return;
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // The wait ends with an empty queue only when stopping, so jobs still queued at
            // destruction run before the threads end.
            if (jobs.empty()) return; // stopping, queue drained
            job = std::move(jobs.front());
            jobs.pop_front();
            // Counted under the lock that took the job out, so WaitIdle never sees an empty queue
            // and no runner in between.
            ++running;
        }
        // Runs outside the lock, so a job may itself call Enqueue.
        job();
        std::lock_guard lock(mutex);
        --running;
        if (running == 0 && jobs.empty()) idle.notify_all();
    }
}

} // namespace engine
