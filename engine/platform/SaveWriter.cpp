#include "engine/platform/SaveWriter.h"

#include "engine/platform/FileSystem.h"
#include "engine/tasks/MainThread.h"

#include <algorithm>

namespace engine {

namespace {
// A queue that cannot move (a full disk) keeps growing only by files other
// than its last; past this it keeps the newest state of each file only.
constexpr size_t MaxWaiting = 64;
} // namespace

SaveWriter& SaveWriter::Shared() {
    static SaveWriter writer;
    return writer;
}

// The game shuts the writer down itself before it ends; here, at the end of
// the process, a thread still running only finishes what can still move.
SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void SaveWriter::SetMode(Mode next) {
    if (next == Mode::Immediate) {
        Shutdown();
        return;
    }
    std::lock_guard lock(mutex);
    mode = Mode::Background;
    stopping = false;
    if (!thread.joinable()) {
        thread = std::thread([this] { Run(); });
        writerId = thread.get_id();
    }
}

SaveWriter::Mode SaveWriter::CurrentMode() const {
    std::lock_guard lock(mutex);
    return mode;
}

void SaveWriter::Submit(std::filesystem::path path, std::string bytes, Done onDone) {
    Enqueue(std::move(path), std::move(bytes), std::move(onDone), nullptr);
}

bool SaveWriter::WriteNow(std::filesystem::path path, std::string bytes) {
    auto waiter = std::make_shared<Waiter>();
    Enqueue(std::move(path), std::move(bytes), {}, waiter);
    std::unique_lock lock(mutex);
    // A queue stopped at a failure of another file may never reach this one.
    idle.wait(lock, [&] { return waiter->Done || stalled; });
    return waiter->Written;
}

void SaveWriter::Enqueue(std::filesystem::path path, std::string bytes, Done onDone, std::shared_ptr<Waiter> waiter) {
    if (SubmittedForTests) SubmittedForTests(path, bytes);
    std::unique_lock lock(mutex);
    // The last file of the queue, not yet begun, takes the newer bytes in its place.
    if (jobs.empty() || jobs.back().Path != path) {
        Job next{std::move(path), {}, {}, {}};
        if (jobs.size() >= MaxWaiting) {
            // Behind a head that cannot be written; the file's older waiting state goes, its callers wait for this one.
            auto older = std::find_if(jobs.begin() + 1, jobs.end(), [&](const Job& job) { return job.Path == next.Path; });
            if (older != jobs.end()) {
                next.Callbacks = std::move(older->Callbacks);
                next.Waiters = std::move(older->Waiters);
                jobs.erase(older);
            }
        }
        jobs.push_back(std::move(next));
    }
    Job& job = jobs.back();
    job.Bytes = std::move(bytes);
    if (onDone) job.Callbacks.push_back(std::move(onDone));
    if (waiter) job.Waiters.push_back(std::move(waiter));
    // The next save tries again.
    stalled = false;
    if (mode == Mode::Background) wake.notify_one();
    else Drain(lock);
}

void SaveWriter::Drain(std::unique_lock<std::mutex>& lock) {
    while (Moving() && !writing) {
        Job job = std::move(jobs.front());
        jobs.pop_front();
        writing = true;
        writingPath = job.Path;
        lock.unlock();

        Outcome outcome;
        outcome.Path = job.Path;
        outcome.Written = FileSystem::WriteAtomic(job.Path, job.Bytes, &outcome.Problem);
        std::vector<Done> callbacks = std::move(job.Callbacks);
        MainThread::Post([outcome, callbacks = std::move(callbacks)] {
            if (OnOutcome) OnOutcome(outcome);
            for (const Done& done : callbacks) done(outcome.Written);
        });

        lock.lock();
        writing = false;
        writingPath.clear();
        for (const std::shared_ptr<Waiter>& waiter : job.Waiters) *waiter = {true, outcome.Written};
        job.Waiters.clear();
        if (!outcome.Written) {
            // Kept at the head, so nothing written after it can land before it.
            stalled = true;
            jobs.push_front(std::move(job));
        }
        idle.notify_all();
    }
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || (Moving() && !writing); });
        if (!Moving()) {
            if (stopping) return;
            continue;
        }
        Drain(lock);
    }
}

void SaveWriter::AwaitPath(const std::filesystem::path& path) {
    std::unique_lock lock(mutex);
    if (mode != Mode::Background || std::this_thread::get_id() == writerId) return;
    // Only this file's writes are waited for: a reader on another thread may hold what the writer needs next.
    idle.wait(lock, [&] {
        if (stalled) return true;
        return writingPath != path && std::none_of(jobs.begin(), jobs.end(), [&](const Job& job) { return job.Path == path; });
    });
}

void SaveWriter::RetryFailed() {
    std::unique_lock lock(mutex);
    if (!stalled) return;
    stalled = false;
    if (mode == Mode::Background) wake.notify_one();
    else Drain(lock);
}

std::filesystem::path SaveWriter::FailedPath() const {
    std::lock_guard lock(mutex);
    return stalled && !jobs.empty() ? jobs.front().Path : std::filesystem::path();
}

size_t SaveWriter::WaitingCount() const {
    std::lock_guard lock(mutex);
    return jobs.size() + (writing ? 1 : 0);
}

bool SaveWriter::Flush(std::chrono::milliseconds timeout) {
    RetryFailed();
    return WaitIdle(timeout);
}

bool SaveWriter::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    if (mode != Mode::Background) return true;
    return idle.wait_for(lock, timeout, [this] { return !writing && (jobs.empty() || stalled); });
}

void SaveWriter::Shutdown() {
    Flush();
    {
        std::lock_guard lock(mutex);
        stopping = true;
        mode = Mode::Immediate;
    }
    wake.notify_all();
    if (thread.joinable() && std::this_thread::get_id() != writerId) thread.join();
    std::lock_guard lock(mutex);
    stopping = false;
    writerId = {};
}

void SaveWriter::ResetForTests() {
    Shutdown();
    std::lock_guard lock(mutex);
    jobs.clear();
    stalled = false;
}

} // namespace engine
