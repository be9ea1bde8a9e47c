/*
 * Follows the background music from the splash through the home screen, level map and a classic
 * game to a second launch, switching the setting on the way. The audio system is shared by the
 * whole process, so the fixture sets its dummy driver before the game launches and puts it back
 * afterwards.
 */
#include "GameSession.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "shell/audio/BackgroundMusic.h"
#include "screens/settings/UISettings.h"

namespace scenario {
namespace {

// The music as a player hears it, on an audio device that plays into nothing.
class MusicScenarioTest : public GameSession {
protected:
    MusicScenarioTest() { engine::AudioSystem::Shared().SetDummyDriver(engine::DummyDriver::CountsAsDevice); }
    // The order matters: the game goes first, while its sources still have an audio system, then
    // the system closes, and last the driver is set back so that later tests find no device.
    ~MusicScenarioTest() override {
        if (Running()) Close();
        engine::AudioSystem::Shared().Close();
        engine::AudioSystem::Shared().SetDummyDriver(engine::DummyDriver::CountsAsAbsent);
    }

    // A missing music object, no current source and a stopped source all read as not playing.
    bool MusicPlaying() {
        Corvend::BackgroundMusic* music = One<Corvend::BackgroundMusic>();
        engine::AudioSource* source = music != nullptr ? music->CurrentAudioSource.Get() : nullptr;
        return source != nullptr && source->IsPlaying();
    }
    // Flips the setting whatever it was, so the caller has to keep count: the test's three calls
    // turn the music off, on and off again.
    void ToggleMusic() {
        ASSERT_TRUE(TapNamed("BtnSettings"));
        ASSERT_TRUE(StepUntil([this] { return Open<UISettings>() != nullptr; }, 1));
        ASSERT_TRUE(TapNamed("BtnMusic"));
        ASSERT_TRUE(TapNamed("BtnClose"));
        StepSeconds(0.5);
    }
};

TEST_F(MusicScenarioTest, PlaysFromTheLaunchThroughEverySceneAndFollowsTheSetting) {
    ASSERT_TRUE(engine::AudioSystem::Shared().IsAvailable());
    TutorialAlreadySeen();
    Launch();
    StepSeconds(0.5);
    EXPECT_TRUE(MusicPlaying()) << "it starts with the splash";
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();
    EXPECT_TRUE(MusicPlaying());

    ASSERT_NO_FATAL_FAILURE(ToggleMusic());
    EXPECT_FALSE(MusicPlaying()) << "MUSIC off";
    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    EXPECT_FALSE(MusicPlaying()) << "off on every screen";
    ASSERT_TRUE(TapNamed("BtnHome"));
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 4)) << DescribeScreen();
    ASSERT_NO_FATAL_FAILURE(ToggleMusic());
    EXPECT_TRUE(MusicPlaying()) << "MUSIC on again";
    ASSERT_TRUE(TapLabel("CLASSIC"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay); }, 6)) << DescribeScreen();
    EXPECT_TRUE(MusicPlaying()) << "it plays on through the scene change";

    // Switched off, it stays off at the next launch.
    ASSERT_TRUE(TapNamed("BtnPause"));
    StepSeconds(0.5);
    ASSERT_TRUE(TapLabel("HOME"));
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 8)) << DescribeScreen();
    // This third flip leaves the setting off before closing, so the silence after the relaunch
    // shows that it was kept.
    ASSERT_NO_FATAL_FAILURE(ToggleMusic());
    Close();
    Launch();
    StepSeconds(1);
    EXPECT_FALSE(MusicPlaying());
}

} // namespace
} // namespace scenario
