/*
 * Steps the classic mode's panel through its score count-up, level-up animation, progress bar and
 * gem slots on a manual clock. Most tests call the panel or the HUD directly, then step to a
 * moment inside an animation and to one past its end, so the step lengths are tied to the
 * animations' durations. The last test changes the run's level counters instead and checks that
 * the panel follows. The typed-text cases need no scene, as they call the text function with a
 * random source of their own.
 */
#include "HudFixture.h"

#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "foundation/utils/Utils.h"
#include "screens/hud/ScoreCountUp.h"
#include "shell/theme/ThemeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace hud_tests {
namespace {

// Empty text is refused first, because all_of over no characters is true and would let a blank
// label pass.
bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(c) != 0; });
}

struct TypedCase {
    float progress;
    int finalChars;
};

class ScoreTyping : public ::testing::TestWithParam<TypedCase> {};

// The settled prefix is compared exactly, while the rest need only be digits, so a random digit
// that happens to be right does no harm.
TEST_P(ScoreTyping, FinalDigitsFirstThenRandomDigits) {
    engine::Random random(5);
    const std::string text = ScoreCountUp::TextAt("12345", GetParam().progress, random);
    ASSERT_EQ(text.size(), 5u);
    EXPECT_TRUE(AllDigits(text)) << text;
    EXPECT_EQ(text.substr(0, static_cast<size_t>(GetParam().finalChars)),
              std::string("12345").substr(0, static_cast<size_t>(GetParam().finalChars)));
}

INSTANTIATE_TEST_SUITE_P(ScoreCountUp, ScoreTyping,
                         ::testing::Values(TypedCase{0, 0}, TypedCase{0.39f, 2}, TypedCase{0.5f, 3}, TypedCase{1, 5},
                                           TypedCase{1.2f, 5}));

class ClassicPanelTest : public HudFixture {
protected:
    void SetUp() override { Start(GameMode::Mode9x9Normal); }
    engine::Text& Score() const { return *Normal().txtScore.Get(); }
    float ScoreScale() const { return Score().GetTransform().LocalScale().x; }
    engine::Image& LevelBackground() const { return *Normal().levelBackground.Get(); }
};

TEST_F(ClassicPanelTest, ScoreCountsUpWithAPunchAndReportsAtThePeak) {
    int completed = 0;
    float scaleAtCompletion = 0;
    // The scale is recorded inside the callback because the step that triggers it runs on past
    // that moment, when the label may already be shrinking.
    Normal().UpdateScore(1234, [&] {
        ++completed;
        scaleAtCompletion = ScoreScale();
    });
    driver.StepSeconds(0.25);
    EXPECT_EQ(Score().GetText().size(), 4u);
    EXPECT_TRUE(AllDigits(Score().GetText()));
    EXPECT_GT(ScoreScale(), 1.05f);
    EXPECT_EQ(completed, 0);
    // Brings the time to 0.52 s, just past the peak where the callback runs; at 0.25 s it had not
    // run yet.
    driver.StepSeconds(0.27);
    EXPECT_EQ(Score().GetText(), "1234");
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(scaleAtCompletion, 1.5f);
    driver.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ScoreScale(), 1.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(ClassicPanelTest, ASecondScoreStopsTheFirstCountUp) {
    int first = 0, second = 0;
    Normal().UpdateScore(500, [&] { ++first; });
    driver.StepSeconds(0.2);
    // Comes 0.2 s into the first count-up, before its callback. That callback must be dropped, not
    // run late, and the interrupted punch must still end at scale 1.
    Normal().UpdateScore(80, [&] { ++second; });
    driver.StepSeconds(1);
    EXPECT_EQ(Score().GetText(), "80");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(ScoreScale(), 1.f);
}

TEST_F(ClassicPanelTest, LevelUpHidesTheBadgeUntilTheAnimationEnds) {
    LevelupEffect& effect = *parts.LevelUp;
    hud->UpdateInnerLevel(4, true);
    EXPECT_EQ(Normal().txtInnerLevel->GetText(), "4");
    EXPECT_FALSE(LevelBackground().Enabled());
    ASSERT_TRUE(Active(&effect));
    EXPECT_EQ(effect.level->GetText(), "4");
    EXPECT_EQ(effect.prevLevel->GetText(), "3");
    // Stops 0.1 s short of the end; the next step goes 0.05 s past it, so the badge's return is
    // pinned to the animation's end.
    driver.StepSeconds(effect.animDuration - 0.1);
    EXPECT_FALSE(LevelBackground().Enabled());
    driver.StepSeconds(0.15);
    EXPECT_TRUE(LevelBackground().Enabled());
    EXPECT_FALSE(Active(&effect));

    hud->UpdateInnerLevel(5, false);
    EXPECT_EQ(Normal().txtInnerLevel->GetText(), "5");
    EXPECT_TRUE(LevelBackground().Enabled());
    EXPECT_FALSE(Active(&effect));
}

TEST_F(ClassicPanelTest, LevelUpCutOffByTheGameOverPanelGivesTheBadgeBack) {
    hud->UpdateInnerLevel(3, true);
    driver.StepSeconds(0.2);
    // The panel goes up and down with no frame between, so the badge has to come back through the
    // cut-off itself and not through the animation's end.
    hud->ShowPnlGameOver(true);
    hud->ShowPnlGameOver(false);
    EXPECT_TRUE(LevelBackground().Enabled());
    EXPECT_FALSE(Active(parts.LevelUp));
}

TEST_F(ClassicPanelTest, ALevelUpBeforeTheEffectsFirstFrameIsNotCutOff) {
    LevelupEffect& fresh = HudBuilder::BuildLevelupEffect(*play.Base.Content, {0, 0});
    int done = 0;
    // Show runs before the new effect has had a frame, so nothing done on its first frame may hide
    // it or lose the callback.
    fresh.Show(9, [&] { ++done; });
    driver.Step(2);
    EXPECT_TRUE(Active(&fresh));
    EXPECT_FLOAT_EQ(fresh.animDuration, 1.f);
    driver.StepSeconds(1.05);
    EXPECT_FALSE(Active(&fresh));
    EXPECT_EQ(done, 1);
}

TEST_F(ClassicPanelTest, ProgressBarTweensToTheValue) {
    engine::Slider& bar = *Normal().levelProgressBar.Get();
    bar.SetValueWithoutNotify(0.2f);
    LevelupSystemHooks::CallShowProgress(0.8f);
    driver.StepSeconds(0.2);
    EXPECT_GT(bar.Value(), 0.2f);
    EXPECT_LT(bar.Value(), 0.8f);
    driver.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(bar.Value(), 0.8f);
}

TEST_F(ClassicPanelTest, GemsFillTheirSlotsInOrderAndMarkWhereTheyFlyFrom) {
    GemsUI& strip = *parts.Gems;
    ASSERT_EQ(strip.gems.size(), static_cast<size_t>(HudBuilder::GemSlots));
    std::vector<LevelupSystem::GemData> gems(3);
    gems[0].gemId = BlockID::Sapphire;
    gems[1].gemId = BlockID::Gold;
    gems[2].gemId = BlockID::RubyR;
    hud->CreateNewGems(gems);

    Corvend::ThemeManager& themes = *Corvend::ThemeManager::Instance();
    for (size_t i = 0; i < strip.gems.size(); ++i) {
        engine::Image* slot = strip.gems[i].Get();
        const bool used = i < gems.size();
        EXPECT_EQ(slot->GetGameObject().ActiveSelf(), used) << "slot " << i;
        EXPECT_EQ(strip.notes[i]->ActiveSelf(), used) << "note " << i;
        if (!used) continue;
        EXPECT_EQ(slot->GetSprite(), themes.GetBlockSpriteWithTag(Utils::GetBlockSpriteTagUI(gems[i].gemId)));
        // CreateNewGems writes into the caller's records: each gem that gets a slot learns the
        // object it will fly from.
        EXPECT_EQ(gems[i].startPos.Get(), &slot->GetGameObject());
        EXPECT_FLOAT_EQ(slot->GetTransform().LocalScale().x, 0.f);
    }
    driver.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(strip.gems[2]->GetTransform().LocalScale().x, 1.f);

    // More gems than slots: the extra ones are not shown; fewer: the rest hide again.
    std::vector<LevelupSystem::GemData> many(7);
    // Slot 4 is the last one, so gem 5 is the first without a slot and keeps a null start
    // position.
    hud->CreateNewGems(many);
    EXPECT_TRUE(strip.gems[4]->GetGameObject().ActiveSelf());
    EXPECT_EQ(many[5].startPos.Get(), nullptr);
    std::vector<LevelupSystem::GemData> none;
    hud->CreateNewGems(none);
    for (size_t i = 0; i < strip.gems.size(); ++i) EXPECT_FALSE(strip.gems[i]->GetGameObject().ActiveSelf());
}

TEST_F(ClassicPanelTest, TheRunFeedsThePanelFromItsCounters) {
    // A classic run starts on inner level 1 with its first gems waiting.
    EXPECT_EQ(Normal().txtInnerLevel->GetText(), "1");
    EXPECT_EQ(Normal().txtScore->GetText(), "0");
    const auto& waiting = play.Levels->SpawnGems();
    ASSERT_FALSE(waiting.empty());
    EXPECT_EQ(waiting.front().startPos.Get(), &parts.Gems->gems.front()->GetGameObject());
    // Points past the first inner level's threshold level the panel up.
    play.Levels->IncreaseDirectedPoints(600);
    // Long enough for both the level-up animation and the score's count-up, so the badge is back
    // and the digits have settled.
    driver.StepSeconds(1.2);
    EXPECT_EQ(Normal().txtInnerLevel->GetText(), "2");
    EXPECT_EQ(Normal().txtScore->GetText(), std::to_string(play.Levels->baseData.TotalPoints()));
    EXPECT_TRUE(LevelBackground().Enabled());
}

} // namespace
} // namespace hud_tests
