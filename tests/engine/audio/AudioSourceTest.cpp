/*
 * Checks how sources share the mixer's channels and how their volume, mute and activation reach
 * what is playing. The fixture opens a mixer on the dummy driver, loads an empty scene and builds
 * looping sources in it. Tests then act on a source, a bus or the owning object and read the
 * result from the channel count or straight from SDL_mixer's channel volumes. The mixer must be
 * open before any source plays, so the base SetUp runs first.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "support/FrameDriver.h"

#include <SDL_mixer.h>

#include <vector>

using namespace engine;

namespace {

// Sources on objects of a running scene, over a mixer on the dummy driver.
class AudioSourceTest : public engine::test::AudioMixerTest {
protected:
    void SetUp() override {
        AudioMixerTest::SetUp();
        driver.LoadEmptyScene("T");
    }

    // Looping keeps a clip from running out between Play and the checks, so a channel is freed
    // only by what the test does. Settings are filled in after AddComponent, when the source on
    // this active object has already been enabled.
    AudioSource& MakeSource(const char* name, const char* clip, AudioBus bus = AudioBus::Effects) {
        auto& object = driver.Runtime.Scenes().ActiveScene()->CreateObject(name);
        auto& source = object.AddComponent<AudioSource>(audio);
        source.Clip = clip;
        source.Loop = true;
        source.Bus = bus;
        return source;
    }

    // Mixer levels of the channels now playing.
    static std::vector<int> PlayingVolumes() {
        std::vector<int> volumes;
        // Passing -1 to Mix_Volume reads the level without changing it. Mix_Playing also reports
        // paused channels, so those would be listed too.
        for (int i = 0; i < AudioSystem::ChannelCount; ++i)
            if (Mix_Playing(i)) volumes.push_back(Mix_Volume(i, -1));
        return volumes;
    }

    // As a member of the derived class it is destroyed before the base's audio, so the scene's
    // sources go while the system they were built on is still alive.
    testing_support::FrameDriver driver;
};

TEST_F(AudioSourceTest, PlayReplacesItsOwnClipAndStopLeavesOtherSourcesAlone) {
    AudioSource& first = MakeSource("First", "block_place");
    AudioSource& second = MakeSource("Second", "block_pick");
    first.Play();
    first.Play();
    second.Play();
    EXPECT_EQ(audio.PlayingChannels(), 2u) << "a second Play restarts, it does not stack";
    EXPECT_TRUE(first.IsPlaying());

    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(audio.PlayingChannels(), 1u);
}

TEST_F(AudioSourceTest, PauseKeepsTheClipAndUnPauseGoesOn) {
    AudioSource& source = MakeSource("Speaker", "block_place");
    source.Play();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // A paused clip still holds its channel, which is why the count stays at one although
    // IsPlaying is false.
    EXPECT_EQ(audio.PlayingChannels(), 1u);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToWhatPlaysAndMuteBlocksOneShots) {
    AudioSource& source = MakeSource("Speaker", "block_place");
    source.SetVolume(0.5f);
    source.Play();
    // Levels run from 0 to 128: a source at 0.5 gives 64, and the bus at 0.5 halves that to 32
    // below, with no restart needed.
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{64});
    audio.Effects().SetVolume(0.5f);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{32});

    source.SetMute(true);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{0});
    source.PlayOneShot("button_click");
    EXPECT_EQ(audio.PlayingChannels(), 1u) << "a muted source starts no one-shot";
    source.Play();
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{0}) << "a restart while muted stays silent";

    source.SetMute(false);
    // Muting did not overwrite the volumes, so the level comes back as 128 * 0.5 * 0.5 = 32.
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{32});
}

TEST_F(AudioSourceTest, ASourceOnTheMusicBusFollowsTheMusicSwitch) {
    AudioSource& source = MakeSource("Background", "block_place", AudioBus::Music);
    source.Play();
    audio.Effects().SetMuted(true);
    // Full level here shows that muting the effects bus does not touch a source routed to music.
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{MIX_MAX_VOLUME});
    audio.Music().SetMuted(true);
    EXPECT_EQ(PlayingVolumes(), std::vector<int>{0});
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnEnableStartsAndDisablingOrDestroyingStops) {
    AudioSource& source = MakeSource("Speaker", "block_place");
    GameObject& object = source.GetGameObject();
    // The object goes inactive before PlayOnEnable is set because its first enabling happened
    // inside MakeSource; only a new activation can trigger the start.
    object.SetActive(false);
    source.PlayOnEnable = true;
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());

    object.SetActive(false);
    EXPECT_EQ(audio.PlayingChannels(), 0u);
    object.SetActive(true);
    EXPECT_EQ(audio.PlayingChannels(), 1u);

    // The object is active and playing at this point, so it is the destruction at the end of the
    // stepped frame that has to free the channel.
    driver.Runtime.Destroy(object);
    driver.Step();
    EXPECT_EQ(audio.PlayingChannels(), 0u);
}

TEST_F(AudioSourceTest, AChannelReusedByAnotherSourceIsNotStoppedByTheFirst) {
    AudioSource& first = MakeSource("First", "block_place");
    AudioSource& second = MakeSource("Second", "block_place");
    first.Play();
    audio.Effects().StopAll(); // frees first's channel behind its back
    second.Play();             // and second takes it
    first.Play();              // first's restart must not halt second
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_EQ(audio.PlayingChannels(), 2u);
}

} // namespace
