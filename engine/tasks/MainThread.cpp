/*
 * Keeps a mutex-guarded job queue that any thread can fill and Drain empties, plus the id that
 * decides which thread counts as main.
 */
#include "engine/tasks/MainThread.h"

#include "engine/core/Log.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {
std::mutex queueMutex;
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}
std::thread::id& MainId() {
    // Without an earlier Bind, the first thread to get here counts as the main one.
    static std::thread::id id = std::this_thread::get_id();
    return id;
}
} // namespace

void MainThread::Bind() { MainId() = std::this_thread::get_id(); }

bool MainThread::IsCurrent() { return MainId() == std::this_thread::get_id(); }

void MainThread::Post(std::function<void()> job) {
    if (!job) return;
    std::lock_guard lock(queueMutex);
    Queue().push_back(std::move(job));
}

size_t MainThread::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(queueMutex);
        // Swapped out so that jobs run without the lock; a job that posts would otherwise
        // deadlock.
        jobs.swap(Queue());
    }
    for (auto& job : jobs) {
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("[MainThread] Drain: ") + e.what());
        } catch (...) {
            Log::Error("[MainThread] Drain: unknown exception");
        }
    }
    return jobs.size();
}

size_t MainThread::PendingCount() {
    std::lock_guard lock(queueMutex);
    return Queue().size();
}

void MainThread::Clear() {
    // Declared before the lock and so destroyed after it is released: destructors of captured
    // objects may then use the queue.
    std::vector<std::function<void()>> jobs;
    std::lock_guard lock(queueMutex);
    jobs.swap(Queue());
}

} // namespace engine
