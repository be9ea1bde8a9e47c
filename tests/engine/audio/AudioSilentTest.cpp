/*
 * Checks that the audio system does nothing audible, and complains only once, when it has no
 * device to play on. The fixture passes a driver name to its base, which sets SDL_AUDIODRIVER
 * before the test body builds an AudioSystem. The body runs the same list of calls twice over the
 * system and one source, then reads channels, cached sounds, kept settings and captured log lines.
 * A last test makes the same demand of the shared system.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "support/FrameDriver.h"

#include <ostream>
#include <string>

using namespace engine;

namespace {

// Says is matched as a substring of the log, so it may hold just the beginning of the expected
// message.
struct AbsentCase {
    const char* Name;
    const char* Driver;
    const char* Says;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const AbsentCase& c, std::ostream* out) { *out << c.Name; }

class AudioSilent : public engine::test::AudioTest, public ::testing::WithParamInterface<AbsentCase> {
protected:
    AudioSilent() : AudioTest(GetParam().Driver) {}
};

// Exercises every entry point once; none may start anything or log.
void UseEverything(AudioSystem& audio, AudioSource& source) {
    EXPECT_FALSE(audio.Effects().Play("button_click", 0.5f));
    EXPECT_FALSE(audio.Preload("line_clear_1"));
    audio.Effects().StopAll();
    audio.Effects().SetMuted(true);
    audio.Effects().SetMuted(false);
    audio.Effects().SetVolume(0.3f);
    EXPECT_FALSE(audio.Music().Play("music_main"));
    audio.Music().Pause();
    audio.Music().Resume();
    EXPECT_FALSE(audio.Music().IsPlaying());
    EXPECT_FALSE(audio.Music().IsPaused());
    audio.Music().SetVolume(0.2f);
    audio.Music().SetMuted(true);
    audio.Music().Stop();
    source.Clip = "block_place";
    source.Loop = true;
    source.Play();
    source.PlayOneShot("block_pick", 0.5f);
    source.SetVolume(0.4f);
    source.SetMute(true);
    source.Pause();
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
}

TEST_P(AudioSilent, WithoutADeviceEveryCallIsANoOpLoggedOnce) {
    testing_support::FrameDriver driver;
    driver.LoadEmptyScene("T");

    AudioSystem audio;
    auto& object = driver.Runtime.Scenes().ActiveScene()->CreateObject("Speaker");
    auto& source = object.AddComponent<AudioSource>(audio);
    EXPECT_FALSE(audio.IsAvailable());
    UseEverything(audio, source);
    // The second pass is what gives the later count of one its meaning: a warning logged per call
    // or per pass would show up as more.
    UseEverything(audio, source);
    // Destruction waits for the end of the frame, hence the Step below. The source was built on
    // audio, which is declared after driver and so dies first; this tears the source down while
    // audio still exists.
    driver.Runtime.Destroy(object);
    driver.Step();

    EXPECT_EQ(audio.PlayingChannels(), 0u);
    EXPECT_EQ(audio.Sounds().CachedCount(), 0u);
    // The settings still answer what was set, so the switches survive a device change.
    EXPECT_TRUE(audio.Music().IsMuted());
    EXPECT_FLOAT_EQ(audio.Effects().Volume(), 0.3f);
    EXPECT_EQ(log.Count("[AudioSystem]"), 1u);
    EXPECT_TRUE(log.Contains(GetParam().Says));
    EXPECT_EQ(log.Count("[SoundBank]"), 0u) << "nothing is loaded without a device";
}

// The last argument turns Name into the test's suffix, so names must be unique and hold no spaces
// or dashes.
INSTANTIATE_TEST_SUITE_P(AudioDrivers, AudioSilent,
                         ::testing::Values(AbsentCase{"DummyDriver", "dummy", "no audio device (dummy driver)"},
                                           AbsentCase{"UnknownDriver", "tilvaro-no-such-driver", "no audio device ("}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(AudioSilentShared, TheGamesSystemStaysSilentUnderTheTestDriver) {
    engine::test::EnvGuard driver("SDL_AUDIODRIVER", std::string("dummy"));
    EXPECT_FALSE(AudioSystem::Shared().IsAvailable());
    EXPECT_FALSE(AudioSystem::Shared().Effects().Play("button_click"));
}

} // namespace
