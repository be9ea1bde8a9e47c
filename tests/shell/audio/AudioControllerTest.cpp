/*
 * Checks which clip AudioController starts for each call, on which of its two sources and at what
 * volume. A clip counts as played once it is in the mixer's cache, so tests that go through
 * several cases clear the cache before each one. Muting one source shows which source a clip went
 * through, because a muted source decodes nothing. Further tests load clip names from JSON and use
 * a controller that was made without the fixture.
 */
#include "ShellAudioFixture.h"

#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

namespace shell_audio_tests {
namespace {

using Corvend::AudioController;

// A list declared at namespace scope keeps its array alive for the whole run, so it can be handed
// to PlayedOf by value.
const std::initializer_list<std::string> LineClips = {"line_clear_1", "line_clear_2", "line_clear_3", "line_clear_4"};
const std::initializer_list<std::string> FeedbackClips = {"line_feedback_1", "line_feedback_2", "line_feedback_3",
                                                          "line_feedback_4", "line_feedback_5"};

class AudioControllerTest : public ShellAudioTest {};

TEST_F(AudioControllerTest, LineBreakSoundFollowsTheNumberOfLines) {
    struct Case {
        int lines;
        const char* clip;
    };
    // Counts below 1 use the first clip and counts above 4 the last: -2 plays line_clear_1 and 7
    // plays line_clear_4.
    const Case cases[] = {{-2, "line_clear_1"}, {0, "line_clear_1"}, {1, "line_clear_1"}, {2, "line_clear_2"},
                          {3, "line_clear_3"},  {4, "line_clear_4"}, {7, "line_clear_4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        audio.Sounds().Clear();
        controller->PlayLineBreakSound(c.lines);
        // Compares the full list, so a second line clip played along with the right one fails too.
        EXPECT_EQ(PlayedOf(LineClips), std::vector<std::string>{c.clip});
    }
}

TEST_F(AudioControllerTest, FeedbackSoundIsPickedByIndexAndClampedToTheLast) {
    struct Case {
        int index;
        std::vector<std::string> played;
    };
    // The index starts at 0, so 2 plays line_feedback_3. An index of 9 falls back to the fifth
    // clip, but -1 plays nothing instead of being raised to the first.
    const Case cases[] = {
        {0, {"line_feedback_1"}}, {2, {"line_feedback_3"}}, {4, {"line_feedback_5"}},
        {9, {"line_feedback_5"}}, {-1, {}},
    };
    ASSERT_EQ(controller->lineBreakFeedbackSounds.size(), 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        audio.Sounds().Clear();
        controller->PlayLineBreakFeedbackSound(c.index);
        EXPECT_EQ(PlayedOf(FeedbackClips), c.played);
    }

    // With no clips there is no last one to clamp to, so even index 0 has to stay silent.
    controller->lineBreakFeedbackSounds.clear();
    audio.Sounds().Clear();
    controller->PlayLineBreakFeedbackSound(0);
    EXPECT_EQ(audio.PlayingChannels(), 0u);
}

TEST_F(AudioControllerTest, NamedEffectsPlayTheirClipsOnTheEffectsSource) {
    struct Case {
        // Lambdas without captures convert to a plain function pointer, which lets the table hold
        // the calls directly.
        void (*play)(AudioController&);
        const char* clip;
    };
    const Case cases[] = {
        {[](AudioController& a) { a.PlayButtonClickSound(); }, "button_click"},
        {[](AudioController& a) { a.PlayBlockShapePickSound(); }, "block_pick"},
        {[](AudioController& a) { a.PlayBlockShapePlaceSound(); }, "block_place"},
        {[](AudioController& a) { a.PlayBlockShapeResetSound(); }, "block_reset"},
        {[](AudioController& a) { a.PlayLevelUpSound(); }, "level_up"},
        {[](AudioController& a) { a.PlayGemEarnSound(); }, "gem_earn"},
        {[](AudioController& a) { a.PlayGameOverSound(); }, "game_over"},
        {[](AudioController& a) { a.PlayWinSound(); }, "win"},
        {[](AudioController& a) { a.PlayNewHighScoreSound(); }, "new_high_score"},
    };
    // A muted source starts nothing, so a decoded clip went through the effects source.
    low->SetMute(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        audio.Sounds().Clear();
        c.play(*controller);
        EXPECT_TRUE(Played(c.clip));
        // Exactly one decoded clip means the call started nothing besides the expected one.
        EXPECT_EQ(audio.Sounds().CachedCount(), 1u);
    }
}

TEST_F(AudioControllerTest, LowClipsSetTheLowSourceVolumeFirst) {
    // With the effects source muted, a decoded clip must have gone through the low source.
    effects->SetMute(true);
    controller->PlayClipLow(controller->addGemsSound);
    // The volume used when the caller gives none.
    EXPECT_FLOAT_EQ(low->Volume(), 0.1f);
    EXPECT_TRUE(Played("add_gems"));

    controller->PlayClipLow(controller->addScoreSoundChord, 0.6f);
    EXPECT_FLOAT_EQ(low->Volume(), 0.6f);
    EXPECT_TRUE(Played("score_chord"));
}

// Looping clips on both sources, so nothing ends on its own during the test.
TEST_F(AudioControllerTest, StoppingTheGameOverSoundSilencesTheEffectsSourceOnly) {
    for (engine::AudioSource* source : {effects, low}) {
        source->Clip = "music_main";
        source->Loop = true;
        source->Play();
    }
    controller->PlayGameOverSound();
    controller->StopGameOverSound();
    // Stopping halts whatever the effects source is playing, the looping clip included, and leaves
    // the low source alone.
    EXPECT_FALSE(effects->IsPlaying());
    EXPECT_TRUE(low->IsPlaying());
}

TEST_F(AudioControllerTest, NothingPlaysOrStopsWhileSoundIsOff) {
    effects->Clip = "music_main";
    effects->Loop = true;
    effects->Play();
    // The switch starts on, so one toggle turns it off. The music has to be started before this.
    profile->ToggleSoundStatus();

    controller->PlayClip("level_up");
    controller->PlayClipLow("gem_earn");
    controller->PlayClipLow("gem_earn", 0.8f);
    controller->PlayButtonClickSound();
    controller->PlayLineBreakSound(2);
    controller->PlayLineBreakFeedbackSound(1);
    controller->StopGameOverSound();

    EXPECT_EQ(audio.Sounds().CachedCount(), 1u) << "only the music started before";
    EXPECT_FLOAT_EQ(low->Volume(), 1.f) << "the low volume is not touched either";
    EXPECT_TRUE(effects->IsPlaying()) << "what played before the switch went off goes on";
}

TEST_F(AudioControllerTest, ShippedClipSettingsNameExistingSounds) {
    std::optional<std::string> text = engine::Assets::ReadText(AudioController::ClipsAsset);
    ASSERT_TRUE(text.has_value());
    nlohmann::json root = nlohmann::json::parse(*text);
    size_t clips = 0;
    for (const auto& [key, value] : root.items()) {
        // Numbers in the settings are not clip names, so they are left out of the check and the
        // count.
        if (value.is_number()) continue;
        // A single name is wrapped in an array, so single clips and lists go through the same
        // loop.
        for (const auto& clip : value.is_array() ? value : nlohmann::json::array({value})) {
            const std::string name = clip.get<std::string>();
            EXPECT_TRUE(engine::Assets::Exists("sounds/" + name + ".ogg") || engine::Assets::Exists("sounds/" + name + ".wav"))
                << key << " names " << name;
            ++clips;
        }
    }
    // Adding or removing a clip in the shipped settings means changing this number as well.
    EXPECT_EQ(clips, 21u) << "sixteen single clips and five feedback clips";
}

TEST_F(AudioControllerTest, ClipSettingsSkipWhatIsNotAClipName) {
    controller->lineBreakSound2 = "kept";
    // Wrong entries do not fail the load: the 3 leaves lineBreakSound2 as it was, the 4 is dropped
    // from the list and the unknown key is ignored.
    EXPECT_TRUE(controller->LoadClipsFromJson(
        R"({"winSound": "fanfare", "lineBreakSound2": 3, "lineBreakFeedbackSounds": ["a", 4, "b"], "unknown": "x"})"));
    EXPECT_EQ(controller->winSound, "fanfare");
    EXPECT_EQ(controller->lineBreakSound2, "kept");
    EXPECT_EQ(controller->lineBreakFeedbackSounds, (std::vector<std::string>{"a", "b"}));
    // A root that is not an object and text that does not parse both return false and leave the
    // loaded clips unchanged.
    EXPECT_FALSE(controller->LoadClipsFromJson("[1, 2]"));
    EXPECT_FALSE(controller->LoadClipsFromJson("{not json"));
    EXPECT_EQ(controller->winSound, "fanfare");
}

TEST_F(AudioControllerTest, ControllerMadeOnFirstUseBringsItsOwnSource) {
    // Removes the fixture's controller so that Instance() has to make a new one. The pointer in
    // controller must not be used after this.
    driver.Runtime.DestroyImmediate(controller->GetGameObject());
    AudioController* made = AudioController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->btnPressSound, "button_click") << "clips come from the shipped settings";
    made->PlayButtonClickSound();
    // The fixture's sources went with their object, so this source is one the new controller got
    // for itself.
    EXPECT_NE(made->audioSource.Get(), nullptr);
}

} // namespace
} // namespace shell_audio_tests
