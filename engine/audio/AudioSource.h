#pragma once

#include "engine/audio/AudioBus.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class AudioSystem;

// A sound player on a scene object: a clip to Play (once or looped) and one-shots
// on top. Stop silences everything this source started; so does disabling or
// destroying it. Its volume and mute act on top of its bus.
class AudioSource : public Component {
public:
    AudioSource();
    explicit AudioSource(AudioSystem& system);

    std::string Clip;
    bool Loop = false;
    bool PlayOnEnable = false;
    AudioBus Bus = AudioBus::Effects;

    // Starts Clip from the beginning, replacing the previous Play (one-shots go on).
    void Play();
    // Plays `clip` once at `volumeScale` times this source's volume; nothing while muted.
    void PlayOneShot(std::string_view clip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // Anything of this source audible or about to be: playing and not paused.
    bool IsPlaying() const;

    void SetVolume(float value);
    float Volume() const { return volume; }
    void SetMute(bool value);
    bool Mute() const { return mute; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem& system;
    uint64_t owner;
    int playChannel = -1;
    float volume = 1;
    bool mute = false;
};

} // namespace engine
