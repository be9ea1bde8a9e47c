/*
 * Connects a scene component to the shared mixer through an owner id taken at construction. Every
 * sound it starts carries that id, which lets stop, pause and level changes reach them all, while
 * `playChannel` singles out the one started by Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() : AudioSource(AudioSystem::Shared()) {}

AudioSource::AudioSource(AudioSystem& system) : system(system), owner(system.NewOwner()) {}

void AudioSource::Play() {
    // Only the previous Play is replaced, so a one-shot in flight is not cut off.
    system.StopChannel(owner, playChannel);
    playChannel = Clip.empty() ? -1 : system.Start(Clip, Bus, owner, volume, 1, Loop, mute);
}

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
    // A muted one-shot is skipped rather than played silently and takes up no channel. Play does
    // start while muted, so unmuting makes it heard.
    if (mute || system.IsBusMuted(Bus)) return;
    system.Start(clip, Bus, owner, volume, volumeScale, false);
}

void AudioSource::Stop() {
    system.Stop(owner);
    playChannel = -1;
}

void AudioSource::Pause() { system.Pause(owner); }
void AudioSource::UnPause() { system.Resume(owner); }
bool AudioSource::IsPlaying() const { return system.IsPlaying(owner); }

void AudioSource::SetVolume(float value) {
    volume = value;
    system.SetOwnerLevel(owner, volume, mute);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    system.SetOwnerLevel(owner, volume, mute);
}

void AudioSource::OnEnable() {
    if (PlayOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
