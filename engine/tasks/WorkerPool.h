#pragma once

#include "engine/tasks/Task.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few background threads for blocking work (file and SDK stand-in work).
// Results come back as Tasks completed on the main thread.
class WorkerPool {
public:
    explicit WorkerPool(size_t threads = 2);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    static WorkerPool& Shared();

    // Queues the job; after Shutdown it is dropped.
    void Enqueue(std::function<void()> job);

    // For the end of the game, before the objects the jobs touch go: drops the
    // jobs not yet begun and waits for the running ones to end.
    void Shutdown();

    // Waits until no job is queued or running; false when the time ran out
    // first. For headless runs that step game time faster than real time.
    bool WaitIdle(std::chrono::milliseconds timeout);

    // Runs `fn` on a worker; an exception becomes the task's error.
    template <class R>
    Task<R> Run(std::function<R()> fn) {
        TaskSource<R> source;
        Enqueue([source, fn = std::move(fn)]() mutable {
            try {
                source.TrySetResult(fn());
            } catch (const std::exception& e) {
                source.TrySetError(e.what());
            } catch (...) {
                source.TrySetError("unknown exception");
            }
        });
        return source.GetTask();
    }

private:
    void Loop();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    size_t running = 0;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    bool stopping = false;
    bool shutDown = false;
};

} // namespace engine
