/*
 * Checks that background music loops while the profile's music switch is on, falls silent when it
 * goes off and comes back when it is on again. Tests build the object with MakeMusic, call
 * StartBGMusic and then flip the switch.
 */
#include "ShellAudioFixture.h"

#include "shell/audio/BackgroundMusic.h"

namespace shell_audio_tests {
namespace {

using Corvend::BackgroundMusic;

class BackgroundMusicTest : public ShellAudioTest {
protected:
    // Adds the source before BackgroundMusic, which takes the source found on its own object.
    BackgroundMusic& MakeMusic() {
        engine::GameObject& object = scene->CreateObject("Music");
        source = &object.AddComponent<engine::AudioSource>(audio);
        source->Bus = engine::AudioBus::Music;
        return object.AddComponent<BackgroundMusic>();
    }

    engine::AudioSource* source = nullptr;
};

TEST_F(BackgroundMusicTest, StartsLoopingAndFollowsTheMusicSwitch) {
    BackgroundMusic& music = MakeMusic();
    EXPECT_EQ(music.CurrentAudioSource.Get(), source) << "the source on its own object";
    music.StartBGMusic();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop);
    EXPECT_EQ(source->Clip, "music_main");

    profile->ToggleMusicStatus();
    EXPECT_FALSE(source->IsPlaying());
    profile->ToggleMusicStatus();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(BackgroundMusicTest, MusicOffAtStartPlaysOnceSwitchedOn) {
    // The switch starts on, so this turns it off before the music exists.
    profile->ToggleMusicStatus();
    BackgroundMusic& music = MakeMusic();
    music.StartBGMusic();
    EXPECT_FALSE(source->IsPlaying());

    profile->ToggleMusicStatus();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip, "music_main");
}

TEST_F(BackgroundMusicTest, DisabledMusicStopsListening) {
    BackgroundMusic& music = MakeMusic();
    music.StartBGMusic();
    // Disabled before the toggle, so the change no longer reaches it and the source plays on.
    music.SetEnabled(false);
    profile->ToggleMusicStatus();
    EXPECT_TRUE(source->IsPlaying());
}

} // namespace
} // namespace shell_audio_tests
