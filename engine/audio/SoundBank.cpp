/*
 * Finds, decodes and caches sounds by name. Get looks in `chunks` first, then asks Locate for the
 * file and has SDL_mixer decode it; Music streams its tracks but shares Locate and ReportBroken.
 * Both kinds of failure land in `failed`, and Locate turns those names down until Clear.
 */
#include "engine/audio/SoundBank.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <SDL_mixer.h>

namespace engine {

SoundBank::~SoundBank() { Clear(); }

void SoundBank::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::optional<std::filesystem::path> SoundBank::Locate(std::string_view name) {
    std::string key(name);
    if (failed.count(key) != 0) return std::nullopt;
    std::string base = "sounds/" + key;
    std::optional<std::string> found;
    // Anything after a last dot counts as an extension: "door.open" is looked up exactly so, while
    // "door" tries "door.wav" and then "door.ogg".
    if (std::filesystem::path(key).has_extension()) {
        if (Assets::Exists(base)) found = base;
    } else {
        for (const char* extension : {".wav", ".ogg"}) {
            if (Assets::Exists(base + extension)) {
                found = base + extension;
                break;
            }
        }
    }
    if (!found) {
        failed.insert(key);
        Log::Warning("[SoundBank] Load: missing sound " + key);
        return std::nullopt;
    }
    std::filesystem::path path = Assets::PathOf(*found);
    if (path.empty()) {
        failed.insert(key);
        return std::nullopt;
    }
    return path;
}

void SoundBank::ReportBroken(std::string_view name, std::string_view reason) {
    // The insert reports whether the name is new to the set, so a repeated failure is not logged
    // again.
    if (!failed.insert(std::string(name)).second) return;
    Log::Warning("[SoundBank] Load: cannot decode sound " + std::string(name) + ": " + std::string(reason));
}

Mix_Chunk* SoundBank::Get(std::string_view name) {
    std::string key(name);
    if (auto it = chunks.find(key); it != chunks.end()) return it->second.get();
    std::optional<std::filesystem::path> path = Locate(name);
    if (!path) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (chunk == nullptr) {
        ReportBroken(name, Mix_GetError());
        return nullptr;
    }
    // The map owns the chunk from here; callers get a plain pointer that dies with Clear.
    chunks.emplace(key, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk));
    return chunk;
}

bool SoundBank::IsCached(std::string_view name) const { return chunks.count(std::string(name)) != 0; }

void SoundBank::Clear() {
    chunks.clear();
    failed.clear();
}

} // namespace engine
