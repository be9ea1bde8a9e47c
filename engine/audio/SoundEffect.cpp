/*
 * Forwards one-shot plays, volume and mute to the audio system's effects bus, keeping no state of
 * its own.
 */
#include "engine/audio/SoundEffect.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

bool SoundEffect::Play(std::string_view name, float volume) {
    if (system.IsBusMuted(AudioBus::Effects)) return false;
    // `volume` is passed as the scale of this play, with owner level 1. Channel 0 is a valid
    // result, hence >= 0.
    return system.Start(name, AudioBus::Effects, 0, 1, volume, false) >= 0;
}

void SoundEffect::StopAll() { system.StopBus(AudioBus::Effects); }

void SoundEffect::SetVolume(float volume) { system.SetBusVolume(AudioBus::Effects, volume); }
float SoundEffect::Volume() const { return system.BusVolume(AudioBus::Effects); }
void SoundEffect::SetMuted(bool muted) { system.SetBusMuted(AudioBus::Effects, muted); }
bool SoundEffect::IsMuted() const { return system.IsBusMuted(AudioBus::Effects); }

} // namespace engine
