#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/core/Corvend/Singleton.h"

#include <string>

namespace Corvend {

// The looping music; follows the profile's music switch while enabled. The
// launch keeps one across every scene and it starts playing with the game.
class BackgroundMusic : public Singleton<BackgroundMusic> {
public:
    std::string BGMusicMain = "music_main";
    engine::Weak<engine::AudioSource> CurrentAudioSource;

    void StartBGMusic();
    void PauseBGMusic();
    void ResumeBGMusic();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::AudioSource* Source();

    engine::Event<bool>::Id musicListener = 0;
};

} // namespace Corvend
