#pragma once

#include "engine/render/SpriteSizesFormat.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

// Sprites rasterised ahead of need. The game notes every SVG sprite it
// rasterises and at what size; the list lives in the data folder. At the
// next start a thread of its own reads the list and rasterises those sprites
// again while the splash and the loading run, so a scene that draws them
// later (the play scene behind the cover) takes them made instead of
// stalling a frame on the rasteriser. The list is read and written off the
// frame, atomically; a damaged one is set aside and the game starts without
// it. Sizes not drawn for MaxAge launches leave the list.
class SpriteRasterCache {
public:
    static constexpr const char* FileName = "sprite_sizes.json";

    static SpriteRasterCache& Shared();
    ~SpriteRasterCache();

    // Starts the thread over the list at `list`, for the sprites of `folder`.
    void Start(std::filesystem::path list, std::filesystem::path folder);
    // Ends the thread after writing the list as it stands; what was not taken is dropped.
    void Stop();

    // The surface made ahead for this sprite file and size, now the caller's;
    // null when there is none (or it is still waiting its turn: the caller
    // makes it). Waits while it is being made.
    SDL_Surface* Take(const std::string& path, int width, int height);
    // The game rasterised this sprite at this size.
    void Note(const std::string& path, int width, int height);

    // For tests: waits until the list is read and everything on it made, and tells how many were.
    size_t WaitUntilMade();

private:
    enum class JobState { Queued, Claimed, Running, Done };
    struct Job {
        std::string File;
        int Width = 0;
        int Height = 0;
        JobState State = JobState::Queued;
        SDL_Surface* Made = nullptr;
    };

    // The sprite file's name when `path` is in the sprite folder.
    std::optional<std::string> FileOf(const std::string& path) const;
    void Run();
    void ReadList();
    // Serialises the list for the thread to write (caller holds the lock).
    void QueueWrite();
    void Reset();

    std::mutex mutex;
    std::condition_variable changed;
    std::thread worker;
    std::filesystem::path listPath;
    std::filesystem::path folder;
    bool started = false;
    bool stopping = false;
    bool listRead = false;
    std::vector<Job> jobs;
    size_t made = 0;
    std::vector<SpriteSizesFormat::Entry> entries;
    std::vector<SpriteSizesFormat::Entry> early; // noted before the list was read
    std::optional<std::string> pendingWrite;
};

} // namespace engine
