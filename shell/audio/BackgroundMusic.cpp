/*
 * Runs one looping track on one audio source. Start begins it if the music switch allows, and
 * switch changes received while enabled pause or resume it. These paths get their source from
 * Source, which replaces one that is missing or being destroyed.
 */
#include "shell/audio/BackgroundMusic.h"

#include "engine/scene/GameObject.h"
#include "foundation/profile/ProfileManager.h"

namespace Corvend {

void BackgroundMusic::Awake() {
    Singleton<BackgroundMusic>::Awake();
    if (IsDestroying() || GetGameObject().IsDestroying()) return;
    // A source already on the object takes the place of any assigned before waking.
    if (auto* own = GetGameObject().GetComponent<engine::AudioSource>()) CurrentAudioSource = own;
}

void BackgroundMusic::Start() { StartBGMusic(); }

void BackgroundMusic::OnEnable() {
    // The listener captures a raw this, so OnDisable must remove it before the object goes.
    musicListener = ProfileManager::OnMusicStatusChangedEvent.Add([this](bool on) {
        if (on)
            ResumeBGMusic();
        else
            PauseBGMusic();
    });
}

void BackgroundMusic::OnDisable() {
    ProfileManager::OnMusicStatusChangedEvent.Remove(musicListener);
    musicListener = 0;
}

// Made on first use, the music still needs a source: one on the music bus.
engine::AudioSource* BackgroundMusic::Source() {
    if (engine::AudioSource* source = CurrentAudioSource.Get(); source != nullptr && !source->IsDestroying())
        return source;
    engine::AudioSource& added = GetGameObject().AddComponent<engine::AudioSource>();
    added.Bus = engine::AudioBus::Music;
    CurrentAudioSource = &added;
    return &added;
}

void BackgroundMusic::StartBGMusic() {
    ProfileManager* profile = ProfileManager::Instance();
    // Without a profile manager, music counts as on.
    if (profile != nullptr && !profile->IsMusicEnabled()) return;
    engine::AudioSource* source = Source();
    // A second call leaves the playing track alone and does not restart it.
    if (source->IsPlaying()) return;
    source->Clip = BGMusicMain;
    source->Loop = true;
    source->Play();
}

void BackgroundMusic::PauseBGMusic() {
    engine::AudioSource* source = Source();
    // Paused, not stopped, so that ResumeBGMusic can continue from the same place.
    if (source->IsPlaying()) source->Pause();
}

void BackgroundMusic::ResumeBGMusic() {
    engine::AudioSource* source = Source();
    if (source->IsPlaying()) return;
    source->UnPause();
    // Still silent after UnPause means there was no paused track to continue.
    if (source->IsPlaying()) return;
    // Music switched on after a start with it off: nothing was paused, so start it now.
    if (source->Clip.empty()) {
        source->Clip = BGMusicMain;
        source->Loop = true;
    }
    source->Play();
}

} // namespace Corvend
