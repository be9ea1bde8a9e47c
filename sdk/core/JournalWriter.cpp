/*
 * Turns each journal line into text on the calling thread and leaves the disk work to one shared
 * writer thread. Append queues the text with its path; the thread takes the whole queue as a batch
 * and writes it with the mutex released. Two running totals, lines queued and lines handled, let
 * Flush know when the lines it cares about are through.
 */
#include "sdk/core/JournalWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/tasks/MainThread.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace sdk {
namespace {

std::string UtcText(std::chrono::system_clock::time_point point) {
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch()).count();
    // Whole seconds go to gmtime_r and the remainder is printed as the fraction: 1500 ms gives
    // second 1 and ".500".
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis % 1000));
    return text;
}

// One writer thread for every journal; it lives until the process ends.
class Writer {
public:
    // The first use starts the thread; a function-local static is initialised once even when
    // several threads arrive together.
    static Writer& Shared() {
        static Writer writer;
        return writer;
    }

    void Enqueue(std::filesystem::path path, std::string line) {
        {
            std::lock_guard lock(mutex);
            queue.emplace_back(std::move(path), std::move(line));
            // Raised under the same lock as the push, so a Flush that sees this total also covers
            // the line.
            ++appended;
        }
        wake.notify_one();
    }

    bool Flush(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex);
        // Fixing the target now keeps lines queued later from prolonging the wait: with 5 appended
        // and 3 done it waits for 5, even if a sixth arrives meanwhile.
        const uint64_t target = appended;
        return written.wait_for(lock, timeout, [&] { return done >= target; });
    }

    // Stopping does not drop lines: Run leaves its loop only once the queue is empty, and the join
    // waits for that.
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
    }

private:
    Writer() : thread([this] { Run(); }) {}

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            if (queue.empty() && stopping) return;
            auto batch = std::move(queue);
            // A moved-from deque has no guaranteed content, so it is cleared before it is used
            // again.
            queue.clear();
            // Enqueue needs this mutex, so holding it during the writes would make callers wait
            // for the disk.
            lock.unlock();
            WriteBatch(batch);
            lock.lock();
            // Counts a line as handled whether it was written or ended in a warning, so one bad
            // path cannot hold up Flush.
            done += batch.size();
            written.notify_all();
        }
    }

    static void WriteBatch(const std::deque<std::pair<std::filesystem::path, std::string>>& batch) {
        for (const auto& [path, line] : batch) AppendLine(path, line + '\n');
    }

    // A journal over the cap becomes "<name>.1" (replacing the one before) and
    // a new one starts; something that is not a file where a journal belongs
    // (a link, a FIFO) is moved aside, never written through.
    static void AppendLine(const std::filesystem::path& path, const std::string& text) {
        // The second attempt is used only after something that is not a file was moved aside;
        // other failures end with a warning on the first.
        for (int attempt = 0; attempt < 2; ++attempt) {
            engine::FileSystem::AppendResult appended = engine::FileSystem::Append(path, text);
            if (appended.Ok) {
                // Checked after the write, so the line that crosses the cap stays in the journal
                // being rotated.
                if (appended.Size > JournalWriter::MaxJournalBytes) Rotate(path);
                return;
            }
            if (!appended.NotAFile || attempt > 0) {
                engine::Log::Warning("[JournalWriter] Append: cannot write " + path.filename().string() + ": " +
                                     appended.Problem);
                return;
            }
            std::optional<std::filesystem::path> aside = engine::FileSystem::MoveAside(path, "notafile");
            engine::Log::Warning("[JournalWriter] Append: " + path.filename().string() + " is not a file (" +
                                 appended.Problem + ")" + (aside ? "; moved to " + aside->filename().string() : ""));
            if (!aside) return;
        }
    }

    static void Rotate(const std::filesystem::path& path) {
        std::filesystem::path older = path;
        older += ".1";
        // POSIX rename replaces an existing ".1" in one step. After a failure the journal stays in
        // place, and a later append over the cap tries again.
        if (::rename(path.c_str(), older.c_str()) != 0)
            engine::Log::Warning("[JournalWriter] Rotate: " + path.filename().string() + ": " + std::strerror(errno));
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable written;
    std::deque<std::pair<std::filesystem::path, std::string>> queue;
    uint64_t appended = 0;
    uint64_t done = 0;
    bool stopping = false;
    // Declared last because members are built in order: Run starts at once and needs the mutex,
    // conditions and counters ready.
    std::thread thread;
};

} // namespace

void JournalWriter::Append(std::string_view journalName, nlohmann::json line) {
    // A line must be an object to take a "time" member, so a bare 5 becomes {"value": 5}.
    if (!line.is_object()) line = nlohmann::json{{"value", std::move(line)}};
    if (!line.contains("time")) {
        // The engine's clock is read on the main thread only; SDK workers use the system's.
        engine::Runtime* runtime = engine::MainThread::IsCurrent() ? engine::Runtime::Current() : nullptr;
        line["time"] = UtcText(runtime != nullptr ? runtime->Clock().UtcNow() : std::chrono::system_clock::now());
    }
    // Invalid UTF-8 from outside must not stop the journal.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Writer::Shared().Enqueue(engine::DataFolder::File(journalName), std::move(text));
}

bool JournalWriter::Flush(std::chrono::milliseconds timeout) { return Writer::Shared().Flush(timeout); }

} // namespace sdk
