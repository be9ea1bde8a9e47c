#pragma once

#include <string>
#include <string_view>

struct _Mix_Music;

namespace engine {

class AudioSystem;

// The looping background track, streamed from assets/sounds/ (names as for
// SoundBank). Its volume and mute are those of the music bus, so a muted track
// keeps its place and is heard again when unmuted.
class Music {
public:
    explicit Music(AudioSystem& system) : system(system) {}
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // Starts `name` from the beginning, looping forever (also when it was already
    // playing). False when silent or the track is missing or broken.
    bool Play(std::string_view name);
    void Pause();
    void Resume();
    void Stop();
    // Playing and not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // The track last started, empty when stopped.
    const std::string& Current() const { return current; }

    void SetVolume(float volume);
    float Volume() const;
    void SetMuted(bool muted);
    bool IsMuted() const;

private:
    friend class AudioSystem;
    // Frees the track; the mixer must still be open.
    void Release();
    // Pushes the bus level to the mixer.
    void ApplyVolume(int mixerVolume);

    AudioSystem& system;
    _Mix_Music* track = nullptr;
    std::string loaded; // the name `track` was decoded from
    std::string current;
};

} // namespace engine
