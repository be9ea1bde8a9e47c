#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "foundation/core/Corvend/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvend {

// The game's sound effects. Clips are sound names under assets/sounds, read
// from "settings/AudioClips.json" when the controller wakes; scenes may set
// their own afterwards. Without sources of its own it adds them to its object
// on first use. Nothing plays while the profile's sound switch is off.
class AudioController : public Singleton<AudioController> {
public:
    engine::Weak<engine::AudioSource> audioSource;
    engine::Weak<engine::AudioSource> lowSoundSource;
    float lowAudioDefaultVolume = 0.1f;

    std::string btnPressSound;
    std::string blockPickSound;
    std::string blockPlaceSound;
    std::string blockResetSound;
    std::string lineBreakSound1;
    std::string lineBreakSound2;
    std::string lineBreakSound3;
    std::string lineBreakSound4;
    std::vector<std::string> lineBreakFeedbackSounds;
    std::string levelUpSound;
    std::string gemEarnSound;
    std::string gameOverSound;
    std::string winSound;
    std::string newHighScoreSound;
    std::string addGemsSound;
    std::string addScoreSoundChord;
    std::string addGemsSoundChord;

    static constexpr std::string_view ClipsAsset = "settings/AudioClips.json";
    // Fills the clip fields from the asset's members; false (logged) when it cannot be read.
    bool LoadClips();
    bool LoadClipsFromJson(std::string_view text);

    void PlayClip(std::string_view clip);
    void PlayClipLow(std::string_view clip);
    void PlayClipLow(std::string_view clip, float volume);

    void PlayButtonClickSound();
    void PlayBlockShapePickSound();
    void PlayBlockShapePlaceSound();
    void PlayBlockShapeResetSound();
    void PlayLevelUpSound();
    void PlayGemEarnSound();
    void PlayGameOverSound();
    void PlayWinSound();
    void PlayNewHighScoreSound();
    void PlayLineBreakSound(int lines);
    void PlayLineBreakFeedbackSound(int index);
    void StopGameOverSound();

protected:
    void Awake() override;
};

} // namespace Corvend
