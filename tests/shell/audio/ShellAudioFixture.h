#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/haptics/Vibrator.h"
#include "engine/platform/PlatformTestSupport.h"
#include "engine/platform/Preferences.h"
#include "foundation/profile/ProfileHooks.h"
#include "foundation/profile/ProfileManager.h"
#include "shell/audio/AudioController.h"
#include "shell/audio/SettingsScreenHook.h"
#include "shell/haptics/HapticFeedbackGenerator.h"
#include "shell/input/InputManager.h"
#include "support/TempFolder.h"
#include "support/UiSceneFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace shell_audio_tests {

// A UI scene with a started profile (every switch on, preferences in a fresh
// file), an audio controller whose two sources play into a mixer on the dummy
// driver, and a vibrator of the test's own at API level 34.
//
// A clip counts as played once the mixer has decoded it: each test starts
// with nothing decoded.
class ShellAudioTest : public testing_support::UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        ASSERT_TRUE(audio.Open()) << "the dummy audio driver should open";
        engine::Preferences::Open(folder / "prefs.json");
        engine::Preferences::Instance().DeleteAll();
        Corvend::InputManager::isTouchAvailable = true;

        profile = Corvend::ProfileManager::Instance();
        profile->Initialise();

        engine::GameObject& holder = scene->CreateObject("Audio");
        effects = &holder.AddComponent<engine::AudioSource>(audio);
        low = &holder.AddComponent<engine::AudioSource>(audio);
        controller = &holder.AddComponent<Corvend::AudioController>();
        controller->audioSource = effects;
        controller->lowSoundSource = low;

        Corvend::HapticFeedbackGenerator::Reset();
        Corvend::HapticFeedbackGenerator::UseVibrator(&vibrator);
        Corvend::HapticFeedbackGenerator::InitHapticFeedbackGenerator();
        driver.Step();
    }

    // The sources hold on to the mixer, which goes before the base's runtime: unload first.
    void TearDown() override {
        driver.Runtime.Scenes().UnloadAll();
        Corvend::InputManager::isTouchAvailable = true;
        Corvend::HapticFeedbackGenerator::Reset();
        Corvend::ProfileHooks::Reset();
        Corvend::SettingsScreenHook::Reset();
        Corvend::ProfileManager::OnSoundStatusChangedEvent.Clear();
        Corvend::ProfileManager::OnMusicStatusChangedEvent.Clear();
        Corvend::ProfileManager::OnVibrationStatusChangedEvent.Clear();
        Corvend::ProfileManager::OnNotificationStatusChangedEvent.Clear();
        engine::Preferences::Instance().DeleteAll();
    }

    bool Played(const std::string& clip) { return audio.Sounds().IsCached(clip); }
    // The clips of `among` that were played, in the order given.
    std::vector<std::string> PlayedOf(std::initializer_list<std::string> among) {
        std::vector<std::string> out;
        for (const std::string& clip : among)
            if (Played(clip)) out.push_back(clip);
        return out;
    }

    engine::test::EnvGuard driverGuard{"SDL_AUDIODRIVER", std::string("dummy")};
    engine::AudioSystem audio{engine::DummyDriver::CountsAsDevice};
    testing_support::TempFolder folder{"tilvaro-shell-audio"};
    engine::Vibrator vibrator;
    Corvend::ProfileManager* profile = nullptr;
    Corvend::AudioController* controller = nullptr;
    engine::AudioSource* effects = nullptr;
    engine::AudioSource* low = nullptr;
};

} // namespace shell_audio_tests
