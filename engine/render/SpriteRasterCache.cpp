/*
 * Rasterises listed sprites on a worker thread and hands the surfaces to whoever asks for the same
 * file and size. Start launches the worker, which reads the list into jobs and entries, then
 * alternates between writing the list and making queued jobs. Take claims jobs, while Note marks
 * sizes as drawn and queues a new list text. One mutex guards the state they share, and one
 * condition variable signals every change to it. File access to the list and rasterising happen
 * with the mutex released.
 */
#include "engine/render/SpriteRasterCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/SvgRaster.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

bool SameSprite(const SpriteSizesFormat::Entry& e, const std::string& file, int width, int height) {
    return e.File == file && e.Width == width && e.Height == height;
}

} // namespace

SpriteRasterCache& SpriteRasterCache::Shared() {
    static SpriteRasterCache cache;
    return cache;
}

// Joining here matters, since destroying a std::thread that is still joinable ends the program.
SpriteRasterCache::~SpriteRasterCache() { Stop(); }

void SpriteRasterCache::Start(std::filesystem::path list, std::filesystem::path spriteFolder) {
    // A running worker is joined first, so the paths below never change under a thread that reads
    // them without the lock.
    Stop();
    std::lock_guard lock(mutex);
    listPath = std::move(list);
    folder = spriteFolder.lexically_normal();
    started = true;
    worker = std::thread([this] { Run(); });
}

void SpriteRasterCache::Stop() {
    {
        std::lock_guard lock(mutex);
        if (!started) return;
        stopping = true;
    }
    // The lock is released before the join because the worker needs it to see the flag and finish;
    // joining while holding it would deadlock.
    changed.notify_all();
    if (worker.joinable()) worker.join();
    std::lock_guard lock(mutex);
    Reset();
}

void SpriteRasterCache::Reset() {
    // Surfaces still held here were never taken; Take nulls the pointer when it hands one over, so
    // none is freed twice.
    for (Job& job : jobs)
        if (job.Made) SDL_FreeSurface(job.Made);
    jobs.clear();
    entries.clear();
    early.clear();
    pendingWrite.reset();
    made = 0;
    started = stopping = listRead = false;
}

// Compares paths by their text alone, without touching the disk. With the folder "art",
// "art/x/../a.svg" is reduced to "art/a.svg" and matches, while "art/x/a.svg" does not because its
// parent differs.
std::optional<std::string> SpriteRasterCache::FileOf(const std::string& path) const {
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    if (folder.empty() || normal.parent_path() != folder) return std::nullopt;
    std::string file = normal.filename().string();
    if (!SpriteSizesFormat::IsSpriteFileName(file)) return std::nullopt;
    return file;
}

SDL_Surface* SpriteRasterCache::Take(const std::string& path, int width, int height) {
    std::unique_lock lock(mutex);
    if (!started) return nullptr;
    std::optional<std::string> file = FileOf(path);
    if (!file) return nullptr;
    auto job = std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) {
        return j.File == *file && j.Width == width && j.Height == height && j.State != JobState::Claimed;
    });
    if (job == jobs.end()) return nullptr;
    if (job->State == JobState::Queued) {
        // Waiting for the thread to reach it would cost more than making it here.
        job->State = JobState::Claimed;
        return nullptr;
    }
    const size_t index = static_cast<size_t>(job - jobs.begin());
    changed.wait(lock, [&] { return jobs[index].State == JobState::Done || stopping; });
    SDL_Surface* surface = jobs[index].Made;
    jobs[index].Made = nullptr;
    jobs[index].State = JobState::Claimed;
    return surface;
}

void SpriteRasterCache::Note(const std::string& path, int width, int height) {
    if (width < 1 || height < 1 || width > SpriteSizesFormat::MaxSide || height > SpriteSizesFormat::MaxSide) return;
    std::lock_guard lock(mutex);
    if (!started || stopping) return;
    std::optional<std::string> file = FileOf(path);
    if (!file) return;
    // Until the list is read, entries is empty and a write would replace the stored list with only
    // the new sizes, so notes wait in early for ReadList to merge.
    if (!listRead) {
        auto known = std::find_if(early.begin(), early.end(), [&](const auto& e) { return SameSprite(e, *file, width, height); });
        if (known == early.end()) early.push_back({*file, width, height, 0});
        return;
    }
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return SameSprite(e, *file, width, height); });
    if (entry != entries.end()) {
        // Age 0 means the size was already noted in this run, so drawing it again causes no
        // further write.
        if (entry->Age == 0) return;
        entry->Age = 0;
    } else {
        // A full list forgets its oldest sizes first.
        if (entries.size() >= SpriteSizesFormat::MaxEntries) entries.erase(entries.begin());
        entries.push_back({*file, width, height, 0});
    }
    QueueWrite();
}

// Ages above MaxAge are left out of the text but stay in entries, so a later Note can still bring
// them back. A newer text replaces one not yet written, so several notes may cost one write.
void SpriteRasterCache::QueueWrite() {
    std::vector<SpriteSizesFormat::Entry> kept;
    for (const auto& e : entries)
        if (e.Age <= SpriteSizesFormat::MaxAge) kept.push_back(e);
    pendingWrite = SpriteSizesFormat::Write(kept);
    changed.notify_all();
}

void SpriteRasterCache::ReadList() {
    std::vector<SpriteSizesFormat::Entry> read;
    if (std::optional<std::string> text = FileSystem::ReadAll(listPath)) {
        std::string reason;
        if (std::optional<std::vector<SpriteSizesFormat::Entry>> list = SpriteSizesFormat::Read(*text, reason)) {
            read = std::move(*list);
        } else {
            std::optional<std::filesystem::path> aside = FileSystem::MoveAside(listPath, "unreadable");
            Log::Warning("[SpriteRasterCache] Start: " + listPath.filename().string() + ": " + reason + "; " +
                         (aside ? "kept aside as " + aside->filename().string() : std::string("left as it is")));
        }
    }
    // With an error code, a failed file check counts as not a regular file instead of throwing on
    // this thread.
    std::error_code error;
    std::lock_guard lock(mutex);
    for (SpriteSizesFormat::Entry& e : read) {
        // A sprite an update renamed or removed is forgotten.
        if (!std::filesystem::is_regular_file(folder / e.File, error)) continue;
        jobs.push_back({e.File, e.Width, e.Height});
        // Ages by one per launch: a size stored at MaxAge becomes MaxAge + 1, is still rasterised
        // this time, and drops off the list unless it is noted. The cap keeps the age from growing
        // further.
        e.Age = std::min(e.Age + 1, SpriteSizesFormat::MaxAge + 1);
        entries.push_back(std::move(e));
    }
    // Set even when the file is absent or unreadable, otherwise notes would pile up in early and
    // WaitUntilMade would keep waiting.
    listRead = true;
    bool noted = false;
    for (const auto& e : early) {
        auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& k) { return SameSprite(k, e.File, e.Width, e.Height); });
        if (entry != entries.end()) entry->Age = 0;
        else entries.push_back(e);
        noted = true;
    }
    early.clear();
    if (noted) QueueWrite();
    changed.notify_all();
}

void SpriteRasterCache::Run() {
    ReadList();
    std::unique_lock lock(mutex);
    for (;;) {
        // Writes come before jobs, and the loop starts over afterwards because another text may
        // have been queued while the lock was released.
        if (pendingWrite) {
            std::string text = std::move(*pendingWrite);
            pendingWrite.reset();
            lock.unlock();
            FileSystem::WriteAtomic(listPath, text);
            lock.lock();
            continue;
        }
        // Checked before the jobs, so stopping leaves the queued ones unmade.
        if (stopping) {
            // The launches counted since each size was drawn last are kept too.
            QueueWrite();
            std::string text = std::move(*pendingWrite);
            lock.unlock();
            FileSystem::WriteAtomic(listPath, text);
            return;
        }
        auto job = std::find_if(jobs.begin(), jobs.end(), [](const Job& j) { return j.State == JobState::Queued; });
        if (job == jobs.end()) {
            changed.wait(lock, [&] { return stopping || pendingWrite.has_value(); });
            continue;
        }
        job->State = JobState::Running;
        // An index is kept because jobs gets no new elements after ReadList, so it still names
        // this job once the lock is taken again.
        const size_t index = static_cast<size_t>(job - jobs.begin());
        const std::string path = (folder / job->File).string();
        const int width = job->Width, height = job->Height;
        lock.unlock();
        SDL_Surface* surface = SvgRaster::Load(path, width, height);
        lock.lock();
        jobs[index].Made = surface;
        // A failed load is also Done, with a null surface: a waiting Take wakes and returns null,
        // and made does not count it.
        jobs[index].State = JobState::Done;
        if (surface) ++made;
        changed.notify_all();
    }
}

size_t SpriteRasterCache::WaitUntilMade() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] {
        return !started || (listRead && std::none_of(jobs.begin(), jobs.end(), [](const Job& j) {
                                return j.State == JobState::Queued || j.State == JobState::Running;
                            }));
    });
    return made;
}

} // namespace engine
