#pragma once

#include <string_view>

namespace engine {

class AudioSystem;

// One-shot sound effects by name (see SoundBank for names). While muted nothing
// new starts and what plays is silenced.
class SoundEffect {
public:
    explicit SoundEffect(AudioSystem& system) : system(system) {}
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    // Plays once at `volume` (0..1) times the effects volume. False when nothing
    // plays: silent, muted, a missing or broken sound, or every channel busy.
    bool Play(std::string_view name, float volume = 1);
    void StopAll();

    void SetVolume(float volume);
    float Volume() const;
    void SetMuted(bool muted);
    bool IsMuted() const;

private:
    AudioSystem& system;
};

} // namespace engine
