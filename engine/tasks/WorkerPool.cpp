#include "engine/tasks/WorkerPool.h"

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
    for (auto& t : threads) t.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(2);
    return pool;
}

void WorkerPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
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
            if (jobs.empty()) return; // stopping, queue drained
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
}

} // namespace engine
