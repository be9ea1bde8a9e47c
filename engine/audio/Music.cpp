/*
 * Streams one looping track through SDL_mixer. Play resolves the name through the system's sound
 * bank, loads the track if it differs from the one held, and starts it; volume and mute go through
 * the system's music bus. `loaded` survives Stop, so playing the same name again needs no new
 * load, while `current` is emptied.
 */
#include "engine/audio/Music.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <SDL_mixer.h>

namespace engine {

Music::~Music() { Release(); }

void Music::Release() {
    if (track == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(track);
    track = nullptr;
    loaded.clear();
    current.clear();
}

bool Music::Play(std::string_view name) {
    if (!system.Open()) return false;
    if (track == nullptr || loaded != name) {
        std::optional<std::filesystem::path> path = system.Sounds().Locate(name);
        if (!path) return false;
        Mix_Music* next = Mix_LoadMUS(path->c_str());
        if (next == nullptr) {
            system.Sounds().ReportBroken(name, Mix_GetError());
            return false;
        }
        // The old track goes only after the new one has loaded, so a missing or broken name leaves
        // the current music playing. Release clears `loaded`, so the new name is stored after it.
        Release();
        track = next;
        loaded = std::string(name);
    }
    ApplyVolume(system.IsBusMuted(AudioBus::Music) ? 0 : AudioSystem::MixerVolume(system.BusVolume(AudioBus::Music)));
    if (Mix_PlayMusic(track, -1) != 0) {
        Log::Warning("[Music] Play: " + loaded + ": " + Mix_GetError());
        current.clear();
        return false;
    }
    current = loaded;
    return true;
}

void Music::Pause() {
    if (track != nullptr && Mix_PlayingMusic()) Mix_PauseMusic();
}

void Music::Resume() {
    if (track != nullptr && Mix_PausedMusic()) Mix_ResumeMusic();
}

void Music::Stop() {
    if (track == nullptr) return;
    Mix_HaltMusic();
    current.clear();
}

bool Music::IsPlaying() const { return track != nullptr && Mix_PlayingMusic() && !Mix_PausedMusic(); }

// Mix_PlayingMusic stays true for paused music, so both states must be asked to tell paused from
// stopped.
bool Music::IsPaused() const { return track != nullptr && Mix_PlayingMusic() && Mix_PausedMusic(); }

void Music::SetVolume(float volume) { system.SetBusVolume(AudioBus::Music, volume); }
float Music::Volume() const { return system.BusVolume(AudioBus::Music); }
void Music::SetMuted(bool muted) { system.SetBusMuted(AudioBus::Music, muted); }
bool Music::IsMuted() const { return system.IsBusMuted(AudioBus::Music); }

void Music::ApplyVolume(int mixerVolume) { Mix_VolumeMusic(mixerVolume); }

} // namespace engine
