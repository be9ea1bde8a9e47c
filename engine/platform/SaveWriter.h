#pragma once

#include "engine/core/HookSlot.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Writes the game's own files (the player record, the preferences) so that no
// frame waits for the disk: the caller turns its state into bytes on the main
// thread and hands them over; one writer thread replaces each file with
// FileSystem::WriteAtomic (temporary file, sync, rename, sync of the folder).
//
// Files are written in the order they were handed over, as a sequence of
// direct saves would write them; new bytes for the file at the end of the
// queue replace its waiting bytes, so a burst of saves is written once. A
// write that fails stops the queue there, keeping every waiting state in
// memory: the next save, RetryFailed() or Flush() tries it again.
//
// In Immediate mode (the default, for tests and tools) the queue is written
// inside Submit; the game switches to Background at start-up. Either way the
// outcomes reach their callbacks on the main thread, through MainThread::Post.
class SaveWriter {
public:
    enum class Mode { Immediate, Background };
    using Done = std::function<void(bool written)>;

    struct Outcome {
        std::filesystem::path Path;
        bool Written = false;
        // Why the write failed; empty when written.
        std::string Problem;
    };

    // Told on the main thread of every write's outcome, before its callbacks:
    // the game tells the player of failed saves and of their recovery.
    static inline HookSlot<void(const Outcome&)> OnOutcome{"SaveWriter::OnOutcome", "screens"};

    // Called on the submitting thread with each file's new bytes as they are
    // handed over; the kill test notes there what the record in memory held.
    static inline std::function<void(const std::filesystem::path&, const std::string& bytes)> SubmittedForTests;

    static SaveWriter& Shared();

    SaveWriter() = default;
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void SetMode(Mode mode);
    Mode CurrentMode() const;

    // Hands over the whole new content of `path`. `onDone` runs once on the
    // main thread after these bytes, or newer ones for the same file, reached
    // the disk (true) or failed to (false). A stopped queue is tried again.
    void Submit(std::filesystem::path path, std::string bytes, Done onDone = {});
    // The same, waiting for the outcome (for the few steps that must know before going on).
    bool WriteNow(std::filesystem::path path, std::string bytes);

    // Waits until the queue is empty or stopped at a failure; false when the time ran out first.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Tries again from a failed write, then waits as WaitIdle does (on exit and on pause).
    bool Flush(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits while a write of `path` is waiting or under way and the queue
    // moves, so a read in this process sees the newest bytes. Never waits on
    // the writer thread itself.
    void AwaitPath(const std::filesystem::path& path);
    // Tries again from a failed write (the game calls it every few seconds while one failed).
    void RetryFailed();
    // The file whose write failed and stopped the queue; empty when none.
    std::filesystem::path FailedPath() const;
    size_t WaitingCount() const;

    // Flushes and stops the thread; later writes are immediate.
    void Shutdown();
    // Shuts down and drops whatever could not be written, so one test's failed
    // write does not stand in front of the next test's.
    void ResetForTests();

private:
    struct Waiter {
        bool Done = false;
        bool Written = false;
    };
    struct Job {
        std::filesystem::path Path;
        std::string Bytes;
        std::vector<Done> Callbacks;
        std::vector<std::shared_ptr<Waiter>> Waiters;
    };

    void Enqueue(std::filesystem::path path, std::string bytes, Done onDone, std::shared_ptr<Waiter> waiter);
    // Writes the queue from its head on this thread until it is empty or a write fails. Lock held on entry and exit.
    void Drain(std::unique_lock<std::mutex>& lock);
    void Run();
    bool Moving() const { return !jobs.empty() && !stalled; }

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    // The head of the queue failed; nothing moves until it is tried again.
    bool stalled = false;
    bool writing = false;
    // The file being written while `writing`.
    std::filesystem::path writingPath;
    Mode mode = Mode::Immediate;
    bool stopping = false;
    std::thread thread;
    std::thread::id writerId;
};

} // namespace engine
