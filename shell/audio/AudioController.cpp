/*
 * Plays sound effects by clip name, with the names filled from a JSON asset on waking. The named
 * Play methods end in PlayClip, which checks the sound switch and plays on the main source; the
 * PlayClipLow pair does the same on a second source with its own volume. Either source is created
 * when first needed if none is set.
 */
#include "shell/audio/AudioController.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/scene/GameObject.h"
#include "foundation/profile/ProfileManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>

namespace Corvend {

namespace {

// Without a profile manager, sound counts as on.
bool SoundOn() {
    ProfileManager* profile = ProfileManager::Instance();
    return profile == nullptr || profile->IsSoundEnabled();
}

// A scene that brings no sources (the controller made on first use) still gets
// sound: the missing source is added on the controller's own object.
engine::AudioSource* SourceOf(engine::Weak<engine::AudioSource>& source, engine::GameObject& owner) {
    // A source already being destroyed is treated as missing and replaced, because the weak handle
    // can still return it.
    if (engine::AudioSource* existing = source.Get(); existing != nullptr && !existing->IsDestroying()) return existing;
    engine::AudioSource& added = owner.AddComponent<engine::AudioSource>();
    source = &added;
    return &added;
}

} // namespace

void AudioController::Awake() {
    Singleton<AudioController>::Awake();
    // The base Awake can leave this object marked for destruction, and then no clips are loaded.
    if (IsDestroying() || GetGameObject().IsDestroying()) return;
    LoadClips();
}

bool AudioController::LoadClips() {
    std::optional<std::string> text = engine::Assets::ReadText(ClipsAsset);
    if (!text) return false;
    return LoadClipsFromJson(*text);
}

bool AudioController::LoadClipsFromJson(std::string_view text) {
    nlohmann::json root = engine::ReadBoundedJsonValue(text);
    if (!root.is_object()) {
        engine::Log::Error("[AudioController] LoadClips: the clip settings are not a JSON object");
        return false;
    }
    // Ties each JSON member to the field it fills. A new single-clip field needs an entry here, or
    // the settings cannot set it.
    const std::map<std::string, std::string*> names{
        {"btnPressSound", &btnPressSound},
        {"blockPickSound", &blockPickSound},
        {"blockPlaceSound", &blockPlaceSound},
        {"blockResetSound", &blockResetSound},
        {"lineBreakSound1", &lineBreakSound1},
        {"lineBreakSound2", &lineBreakSound2},
        {"lineBreakSound3", &lineBreakSound3},
        {"lineBreakSound4", &lineBreakSound4},
        {"levelUpSound", &levelUpSound},
        {"gemEarnSound", &gemEarnSound},
        {"gameOverSound", &gameOverSound},
        {"winSound", &winSound},
        {"newHighScoreSound", &newHighScoreSound},
        {"addGemsSound", &addGemsSound},
        {"addScoreSoundChord", &addScoreSoundChord},
        {"addGemsSoundChord", &addGemsSoundChord},
    };
    // An absent member, or one of the wrong type, leaves its field as it was, so the settings may
    // list just some of the clips.
    for (const auto& [key, field] : names) {
        auto it = root.find(key);
        if (it == root.end()) continue;
        if (it->is_string())
            *field = it->get<std::string>();
        else
            engine::Log::Warning("[AudioController] LoadClips: '" + key + "' is not a clip name");
    }
    if (auto it = root.find("lineBreakFeedbackSounds"); it != root.end()) {
        // A list replaces the old one completely, and an empty list clears it. Entries that are
        // not strings are skipped without a log, which shifts later ones: ["a", 5, "b"] puts "b"
        // at index 1.
        if (it->is_array()) {
            lineBreakFeedbackSounds.clear();
            for (const auto& clip : *it)
                if (clip.is_string()) lineBreakFeedbackSounds.push_back(clip.get<std::string>());
        } else {
            engine::Log::Warning("[AudioController] LoadClips: 'lineBreakFeedbackSounds' is not a list");
        }
    }
    // A value that is not a number is ignored without a warning and the current volume stays.
    if (auto it = root.find("lowAudioDefaultVolume"); it != root.end() && it->is_number())
        lowAudioDefaultVolume = it->get<float>();
    // True means the root was an object, even if some members were rejected.
    return true;
}

void AudioController::PlayClip(std::string_view clip) {
    // An empty name stands for a clip that was not set and stays silent. The switch is asked on
    // each call, so a change applies from the next sound.
    if (clip.empty() || !SoundOn()) return;
    SourceOf(audioSource, GetGameObject())->PlayOneShot(clip);
}

void AudioController::PlayClipLow(std::string_view clip) { PlayClipLow(clip, lowAudioDefaultVolume); }

void AudioController::PlayClipLow(std::string_view clip, float volume) {
    if (clip.empty() || !SoundOn()) return;
    engine::AudioSource* source = SourceOf(lowSoundSource, GetGameObject());
    // The volume belongs to the source and stays set after the clip, so quiet clips use their own
    // source and leave the one PlayClip uses unchanged.
    source->SetVolume(volume);
    source->PlayOneShot(clip);
}

void AudioController::PlayButtonClickSound() { PlayClip(btnPressSound); }
void AudioController::PlayBlockShapePickSound() { PlayClip(blockPickSound); }
void AudioController::PlayBlockShapePlaceSound() { PlayClip(blockPlaceSound); }
void AudioController::PlayBlockShapeResetSound() { PlayClip(blockResetSound); }
void AudioController::PlayLevelUpSound() { PlayClip(levelUpSound); }
void AudioController::PlayGemEarnSound() { PlayClip(gemEarnSound); }
void AudioController::PlayGameOverSound() { PlayClip(gameOverSound); }
void AudioController::PlayWinSound() { PlayClip(winSound); }
void AudioController::PlayNewHighScoreSound() { PlayClip(newHighScoreSound); }

// Four clips cover every count: zero or less uses the first, and four or more uses the last.
void AudioController::PlayLineBreakSound(int lines) {
    if (lines <= 1)
        PlayClip(lineBreakSound1);
    else if (lines == 2)
        PlayClip(lineBreakSound2);
    else if (lines == 3)
        PlayClip(lineBreakSound3);
    else
        PlayClip(lineBreakSound4);
}

void AudioController::PlayLineBreakFeedbackSound(int index) {
    // The negative test must come before the cast, since -1 as size_t would be huge and select the
    // last clip instead of silence.
    if (index < 0 || lineBreakFeedbackSounds.empty()) return;
    // An index past the end uses the last clip: with three clips, index 7 plays the one at index
    // 2.
    const size_t at = std::min(static_cast<size_t>(index), lineBreakFeedbackSounds.size() - 1);
    PlayClip(lineBreakFeedbackSounds[at]);
}

void AudioController::StopGameOverSound() {
    if (!SoundOn()) return;
    // Acts on the shared main source, not on one clip. It reads the handle directly, so stopping
    // never creates a source.
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

} // namespace Corvend
