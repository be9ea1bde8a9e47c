#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct Mix_Chunk;

namespace engine {

// Decoded sound effects by name, loaded on first use and kept until Clear().
// Names are file names under assets/sounds/; without an extension ".wav" and
// then ".ogg" are tried. A missing or undecodable file is logged once, by name,
// and then reads as absent without touching the disk again.
class SoundBank {
public:
    SoundBank() = default;
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Needs the mixer to be open. Null for a missing or broken sound.
    Mix_Chunk* Get(std::string_view name);
    bool IsCached(std::string_view name) const;
    size_t CachedCount() const { return chunks.size(); }

    // The file of a sound; logs a missing one once and returns nullopt.
    std::optional<std::filesystem::path> Locate(std::string_view name);
    // Remembers a sound that would not decode and logs it once.
    void ReportBroken(std::string_view name, std::string_view reason);
    bool HasFailed(std::string_view name) const { return failed.count(std::string(name)) != 0; }

    // Frees every chunk; must run before the mixer closes. Failures are forgotten
    // too, so a fixed file is tried again after a reopen.
    void Clear();

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    std::unordered_set<std::string> failed;
};

} // namespace engine
