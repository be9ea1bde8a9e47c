/*
 * Plays the game's sounds through the audio system and reads the result back from SDL_mixer, from
 * the sound cache and from the captured log. Effects and music are two buses with their own mute
 * and volume, and they share one bank that loads sounds by name. The effects tests cover loading,
 * failures, volumes and running out of channels; the music tests cover the single track's states
 * and closing the system.
 */
#include "AudioTestSupport.h"

#include "engine/platform/Assets.h"

#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>

using namespace engine;
using engine::test::AssetRootGuard;
using engine::test::AudioMixerTest;
using engine::test::TempFolder;
using engine::test::WriteFile;

namespace {

class AudioEffects : public AudioMixerTest {};
class AudioMusic : public AudioMixerTest {};

TEST_F(AudioEffects, EveryShippedSoundDecodesAndTheSetIsSmall) {
    std::filesystem::path folder = Assets::Root() / "sounds";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    uintmax_t bytes = 0;
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        bytes += entry.file_size();
        std::string name = entry.path().stem().string();
        names.insert(name);
        // True only for names that begin with "music_"; those go through the music player, the
        // others are decoded as effects.
        if (name.rfind("music_", 0) == 0) {
            EXPECT_TRUE(audio.Music().Play(name)) << name;
        } else {
            EXPECT_TRUE(audio.Preload(name)) << name;
        }
    }
    // Keeps the whole sound folder under 200 KB, so adding a large file fails here.
    EXPECT_LT(bytes, 200u * 1024u);
    for (const char* expected : {"button_click", "block_pick", "block_place", "block_reset", "line_clear_1",
                                 "line_clear_4", "level_up", "game_over", "win", "music_main"}) {
        EXPECT_TRUE(names.count(expected)) << expected;
    }
    // A file that failed to load would also have left a line from the bank.
    EXPECT_EQ(log.Count("[SoundBank]"), 0u);
}

TEST_F(AudioEffects, PlaysByNameWithOrWithoutExtensionAndDecodesOnce) {
    EXPECT_TRUE(audio.Effects().Play("button_click", 0.5f));
    EXPECT_TRUE(audio.Effects().Play("button_click.wav"));
    EXPECT_TRUE(audio.Effects().Play("line_clear_2")); // Vorbis
    EXPECT_TRUE(audio.Sounds().IsCached("button_click"));
    EXPECT_TRUE(audio.Sounds().IsCached("button_click.wav"));
    // The cache goes by the name as given, so the click counts twice, with and without its
    // extension, and the Vorbis sound is the third.
    EXPECT_EQ(audio.Sounds().CachedCount(), 3u);
    EXPECT_TRUE(audio.Effects().Play("button_click"));
    EXPECT_EQ(audio.Sounds().CachedCount(), 3u);
}

TEST_F(AudioEffects, AMissingSoundIsLoggedByNameOnceAndPlaysNothing) {
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(audio.Effects().Play("no_such_sound"));
    EXPECT_FALSE(audio.Music().Play("no_such_sound"));
    // Four failed tries on both buses give a single log line, since the bank is shared and
    // remembers the failure.
    EXPECT_EQ(log.Count("no_such_sound"), 1u);
    EXPECT_TRUE(log.Contains("[SoundBank] Load: missing sound no_such_sound"));
    EXPECT_EQ(audio.PlayingChannels(), 0u);
    EXPECT_TRUE(audio.Effects().Play("button_click")) << "other sounds still play";
}

TEST_F(AudioEffects, ABrokenFileIsLoggedByNameOnceAndRefusedNamesStayInside) {
    TempFolder root;
    WriteFile(root / "sounds/cracked.wav", "RIFF\x10\0\0\0WAVEfmt garbage that is not audio");
    WriteFile(root / "sounds/empty.ogg", "");
    // Declared after the folder, so it is destroyed first, while the folder still exists.
    AssetRootGuard guard(root.Path());

    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(audio.Effects().Play("cracked"));
        EXPECT_FALSE(audio.Effects().Play("empty"));
        EXPECT_FALSE(audio.Music().Play("cracked"));
    }
    // The broken wav is tried four times, twice on each bus, and still logged once.
    EXPECT_EQ(log.Count("cracked"), 1u);
    EXPECT_EQ(log.Count("empty"), 1u);
    EXPECT_TRUE(log.Contains("[SoundBank] Load: cannot decode sound cracked"));

    // A name that climbs out of the sounds folder is refused, and none of the failed names counts
    // as cached.
    EXPECT_FALSE(audio.Effects().Play("../../etc/passwd"));
    EXPECT_EQ(audio.Sounds().CachedCount(), 0u);
}

TEST_F(AudioEffects, MutingStopsNewEffectsAndSilencesPlayingOnes) {
    AudioSystem& a = audio;
    const uint64_t owner = a.NewOwner();
    int loop = a.Start("block_place", AudioBus::Effects, owner, 1, 1, true);
    // Must stop the test on failure: SDL_mixer takes channel -1 as all channels, so the volume
    // checks below would not be about this loop.
    ASSERT_GE(loop, 0);
    // A volume of -1 only asks for the current value and changes nothing.
    EXPECT_EQ(Mix_Volume(loop, -1), MIX_MAX_VOLUME);

    a.Effects().SetMuted(true);
    EXPECT_FALSE(a.Effects().Play("button_click"));
    EXPECT_EQ(Mix_Volume(loop, -1), 0);
    EXPECT_TRUE(a.IsPlaying(owner)) << "muting keeps the place of a loop";

    a.Effects().SetMuted(false);
    a.Effects().SetVolume(0.5f);
    // Half of the mixer's maximum of 128.
    EXPECT_EQ(Mix_Volume(loop, -1), 64);
    EXPECT_TRUE(a.Effects().Play("button_click"));

    a.Music().SetMuted(true);
    EXPECT_EQ(Mix_Volume(loop, -1), 64) << "the music switch leaves effects alone";
    a.Effects().StopAll();
    EXPECT_FALSE(a.IsPlaying(owner));
}

TEST_F(AudioEffects, VolumesMapToTheMixerRangeAndAreClamped) {
    struct Case {
        float Level;
        int Mixer;
    };
    // Levels outside 0 to 1 are clamped, and not-a-number counts as silence; it would slip through
    // plain comparisons and has no defined conversion to an integer.
    const Case cases[] = {{0, 0},        {1, MIX_MAX_VOLUME}, {0.5f, 64}, {-2, 0}, {7, MIX_MAX_VOLUME},
                          {std::nanf(""), 0}, {std::numeric_limits<float>::infinity(), MIX_MAX_VOLUME}};
    for (const Case& c : cases) EXPECT_EQ(AudioSystem::MixerVolume(c.Level), c.Mixer) << c.Level;

    audio.Effects().SetVolume(3);
    // The stored volume is clamped as well, not just the value handed to the mixer.
    EXPECT_FLOAT_EQ(audio.Effects().Volume(), 1);
    audio.Music().SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio.Music().Volume(), 0);
}

TEST_F(AudioEffects, WhenEveryChannelIsBusyTheExtraSoundIsDroppedAndSaidOnce) {
    // One owner for all the loops, so a single Stop frees every channel again. They loop so that
    // none ends by itself during the test.
    const uint64_t owner = audio.NewOwner();
    for (int i = 0; i < AudioSystem::ChannelCount; ++i)
        ASSERT_GE(audio.Start("block_place", AudioBus::Effects, owner, 1, 1, true), 0) << i;
    EXPECT_FALSE(audio.Effects().Play("button_click"));
    EXPECT_FALSE(audio.Effects().Play("button_click"));
    EXPECT_EQ(log.Count("every channel busy"), 1u);
    audio.Stop(owner);
    EXPECT_TRUE(audio.Effects().Play("button_click"));
}

TEST_F(AudioMusic, PlaysLoopedPausesResumesAndStops) {
    Music& music = audio.Music();
    EXPECT_FALSE(music.IsPlaying());
    ASSERT_TRUE(music.Play("music_main"));
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Current(), "music_main");

    music.Pause();
    // Paused and playing exclude each other, and a second Pause must not turn the first one back.
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.IsPaused());
    music.Pause();
    EXPECT_TRUE(music.IsPaused());
    music.Resume();
    EXPECT_TRUE(music.IsPlaying());

    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(music.IsPaused());
    // Stopping forgets the track, which leaves Resume nothing to continue; only Play starts it
    // again.
    EXPECT_EQ(music.Current(), "");
    music.Resume();
    EXPECT_FALSE(music.IsPlaying()) << "a stopped track does not resume";
    EXPECT_TRUE(music.Play("music_main"));
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioMusic, MuteAndVolumeActOnTheTrackWithoutStoppingIt) {
    Music& music = audio.Music();
    music.SetVolume(0.25f);
    ASSERT_TRUE(music.Play("music_main"));
    // A quarter of 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);

    music.SetMuted(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(music.IsPlaying());
    // Starting a track sets its volume anew, so the mute has to be applied at that point too.
    EXPECT_TRUE(music.Play("music_main"));
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "a restart while muted stays silent";

    audio.Effects().SetMuted(true);
    // Unmuting brings back the volume set before, 32, although the effects were muted in between.
    music.SetMuted(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "the effects switch leaves music alone";
}

TEST_F(AudioMusic, ClosingStopsEverythingAndTheSystemCanOpenAgain) {
    ASSERT_TRUE(audio.Music().Play("music_main"));
    ASSERT_TRUE(audio.Effects().Play("button_click"));
    audio.Close();
    EXPECT_FALSE(audio.Music().IsPlaying());
    EXPECT_EQ(audio.PlayingChannels(), 0u);
    // Closing also empties the cache, so the next Play has to load its sound again.
    EXPECT_EQ(audio.Sounds().CachedCount(), 0u);

    // No separate call to open comes first: Play alone brings the system back.
    EXPECT_TRUE(audio.Music().Play("music_main"));
    EXPECT_TRUE(audio.Music().IsPlaying());
}

} // namespace
