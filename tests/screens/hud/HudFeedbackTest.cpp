/*
 * Checks what the HUD shows for a clearing placement: combo counter, praise, points, full-board
 * banner, and where each one stands. A test asks for the feedback, steps the manual clock to just
 * before or after an effect is due, and looks for it among the pool items in use. Placement events
 * come first where position matters, because the HUD keeps the last drop point and reads it when
 * an effect appears. The parameterised suites cover timing, praise by line count and the combo
 * counter's limits.
 */
#include "HudFixture.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "play/goals/GameplayManager.h"
#include "play/run/InGameMessage.h"
#include "screens/hud/IngameUI.h"
#include "shell/pool/ClearAllGridEffect.h"
#include "shell/pool/ComboEffect.h"
#include "shell/pool/PointScoreEffect.h"
#include "shell/pool/WowText.h"
#include "shell/pool/WowTextWithScore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hud_tests {
namespace {

using LevelDesign::LevelMode;

// The score feedback of one clearing placement, played on a classic run's
// scene with the facade switched to the case's mode.
class HudFeedbackTest : public HudFixture {
protected:
    // Whatever the run logged while starting is dropped, since the combo cases compare the whole
    // journal.
    void SetUp() override {
        Start(GameMode::Mode9x9Normal);
        Calls.clear();
    }

    // A run of `mode`; a journey puzzle on level 12, with or without the score goal.
    void Run(GameMode mode, bool scoreGoal) {
        LevelDesign::PuzzleData puzzle;
        puzzle.Id = 77;
        puzzle.Mode = LevelMode::RemoveBlock;
        // Each emplace fills an optional and returns the new value, so one chain creates the
        // config, its list and the first entry.
        puzzle.RemoveBlockModeConfig.emplace().Blocks.emplace().push_back({2, 4});
        if (scoreGoal) {
            // The modes are flags: the score goal is added to the block goal and does not replace
            // it.
            puzzle.Mode |= LevelMode::Score;
            puzzle.ScoreModeConfig.emplace().Score = 900;
        }
        const LevelDesign::LevelData level{12, puzzle.Id, 1};
        // A classic run has no goals to set, so only the other modes hand the puzzle to the goals
        // manager.
        if (mode != GameMode::Mode9x9Normal) play.Goals->SetLevelRequirements(mode, level, puzzle, std::nullopt);
        hud->ShowUI(mode, level, puzzle, nullptr);
    }
};

struct FeedbackCase {
    const char* name;
    GameMode mode;
    bool scoreGoal;
    int combo;
    bool enableCombo;
    // The combo counter's text, empty for none; the praise's delay, 0 for none.
    const char* comboText;
    double praiseDelay;
    bool wowOnly;
};

class FeedbackRules : public HudFeedbackTest, public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(FeedbackRules, CounterEventAndPraiseTiming) {
    const FeedbackCase& c = GetParam();
    Feedback().EnableCombo = c.enableCombo;
    Run(c.mode, c.scoreGoal);
    // The arguments are the points, the full-board bonus with 0 for none, the combo, and the line
    // count.
    hud->ShowPointScoreEffect(140, 0, c.combo, 2);

    ComboEffect* combo = ShowingOne<ComboEffect>("ComboEffect");
    if (*c.comboText != '\0') {
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->txtCombo->GetText(), c.comboText);
        // The whole journal is compared, so a second event would fail too. The level id is the 12
        // set in Run, and its quotes come from the fixture's way of writing text values.
        EXPECT_EQ(Calls, (std::vector<std::string>{"combo_feedback_displayed combo_level=" + std::to_string(c.combo) +
                                                   " level_id='12'"}));
    } else {
        EXPECT_TRUE(Showing("ComboEffect").empty());
        EXPECT_TRUE(Calls.empty());
    }

    // Without a score goal a plain wow text stands at the centre at once, and no points are shown.
    // Its star clip starts at combo 3.
    if (c.wowOnly) {
        WowText* wow = ShowingOne<WowText>("WowText");
        ASSERT_NE(wow, nullptr);
        EXPECT_EQ(wow->GetTransform().Position(), hud->WorldOrigin());
        EXPECT_EQ(wow->animator->CurrentStateName(), c.combo >= 3 ? "Wowtext_Star" : "Wowtext_Normal");
        // Waits past 0.9 s, the longest praise delay among the cases, so praise that came late
        // would be caught.
        driver.StepSeconds(1.2);
        EXPECT_TRUE(Showing("WowTextWithScore").empty());
        EXPECT_TRUE(Showing("PointScoreEffect").empty());
        return;
    }
    EXPECT_TRUE(Showing("WowText").empty());
    // Checks 0.05 s on either side of the delay: for 0.35 s there must be no praise at 0.30 s and
    // exactly one at 0.40 s.
    driver.StepSeconds(c.praiseDelay - 0.05);
    EXPECT_TRUE(Showing("WowTextWithScore").empty()) << "praise came early";
    driver.StepSeconds(0.1);
    auto* praise = ShowingOne<WowTextWithScore>("WowTextWithScore");
    ASSERT_NE(praise, nullptr) << "no praise after " << c.praiseDelay << " s";
    EXPECT_EQ(praise->textScore->GetText(), "+ 140 pts");
}

// Praise waits 0.9 s in the cases where the counter shows and 0.35 s where it doesn't. The
// counter's text fits one sprite tag per digit of the combo minus one: combo 2 gives 1, and combo
// 12 gives 11, hence two equal tags. Classic and daily runs show no counter even with combos
// enabled.
INSTANTIATE_TEST_SUITE_P(
    HudFeedback, FeedbackRules,
    ::testing::Values(FeedbackCase{"JourneyFirstClear", GameMode::Mode9X9LevelBase, true, 1, true, "", 0.35, false},
                      FeedbackCase{"JourneyCombo2", GameMode::Mode9X9LevelBase, true, 2, true, "<sprite=1>", 0.9, false},
                      FeedbackCase{"JourneyCombo12", GameMode::Mode9X9LevelBase, true, 12, true,
                                   "<sprite=1><sprite=1>", 0.9, false},
                      FeedbackCase{"JourneyComboOff", GameMode::Mode9X9LevelBase, true, 4, false, "", 0.35, false},
                      FeedbackCase{"JourneyNoScoreGoal", GameMode::Mode9X9LevelBase, false, 1, true, "", 0, true},
                      FeedbackCase{"JourneyNoScoreGoalCombo3", GameMode::Mode9X9LevelBase, false, 3, true, "", 0, true},
                      FeedbackCase{"ClassicCombo", GameMode::Mode9x9Normal, false, 3, true, "", 0.35, false},
                      FeedbackCase{"DailyCombo", GameMode::DailyPuzzle, true, 3, true, "", 0.35, false}),
    [](const ::testing::TestParamInfo<FeedbackCase>& info) { return std::string(info.param.name); });

// Lines cleared at once against the praise's picture and clip, with the
// default thresholds (lines - 1 given, special from 2).
struct PraiseCase {
    int lines;
    int picture; // index into the praise pictures, -1 hidden
    const char* clip;
    const char* word; // empty: none shown
};

// These cases stay on the classic run from SetUp and keep the combo at 1, so the line count alone
// varies.
class PraiseByLines : public HudFeedbackTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(PraiseByLines, PictureAndClip) {
    const PraiseCase& c = GetParam();
    hud->ShowPointScoreEffect(60, 0, 1, c.lines);
    // Just past the 0.35 s that praise waits when no combo counter is shown.
    driver.StepSeconds(0.4);
    auto* praise = ShowingOne<WowTextWithScore>("WowTextWithScore");
    ASSERT_NE(praise, nullptr);
    EXPECT_EQ(praise->animator->CurrentStateName(), c.clip);
    engine::SpriteRenderer& picture = *praise->imgFeedback.Get();
    EXPECT_EQ(picture.Enabled(), c.picture >= 0);
    if (c.picture >= 0) {
        EXPECT_EQ(picture.GetSprite(), praise->effectConfigs.at(static_cast<size_t>(c.picture)).FeedbackSprite);
    }
    const engine::Text* word = praise->GetGameObject().FindDeep("TxtPraise")->GetComponent<engine::Text>();
    // A missing word is a disabled text component, so its leftover string is not checked.
    EXPECT_EQ(word->Enabled(), *c.word != '\0');
    if (*c.word != '\0') {
        EXPECT_EQ(word->GetText(), c.word);
    }
}

// Picture and clip change at different counts: 2 already brings a picture and a word but keeps the
// normal clip, and the star clip starts at 3. A count of 7 stays on the last picture, index 2, and
// does not run past the table.
INSTANTIATE_TEST_SUITE_P(HudFeedback, PraiseByLines,
                         ::testing::Values(PraiseCase{0, -1, "Wowtext_Normal", ""},
                                           PraiseCase{1, -1, "Wowtext_Normal", ""},
                                           PraiseCase{2, 0, "Wowtext_Normal", "Good!"},
                                           PraiseCase{3, 1, "Wowtext_Star", "Great!"},
                                           PraiseCase{4, 2, "Wowtext_Star", "Amazing!"},
                                           PraiseCase{7, 2, "Wowtext_Star", "Amazing!"}));

TEST_F(HudFeedbackTest, FullBoardBannerComesWithThePraiseAndThePraiseGoesWhereTheLastShapeWent) {
    hud->OnEvent("ON_BEGIN_PLACING_BLOCK", Layout(0.2f, 1.0f));
    hud->ShowPointScoreEffect(180, 300, 1, 3);
    // Another shape goes down before the praise shows.
    hud->OnEvent("ON_BEGIN_PLACING_BLOCK", Layout(-0.5f, 0.5f));
    // At 0.3 s nothing is due yet; the next 0.1 s crosses the 0.35 s delay, so banner and praise
    // must arrive together.
    driver.StepSeconds(0.3);
    EXPECT_TRUE(Showing("ClearAllGridEffect").empty());
    driver.StepSeconds(0.1);
    auto* banner = ShowingOne<ClearAllGridEffect>("ClearAllGridEffect");
    auto* praise = ShowingOne<WowTextWithScore>("WowTextWithScore");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(praise, nullptr);
    EXPECT_EQ(banner->textScore->GetText(), "+300 pts");
    EXPECT_EQ(banner->GetTransform().Position(), hud->WorldOrigin());
    // The second drop point wins, which shows that the position is read when the praise appears
    // and not when it was asked for.
    EXPECT_EQ(praise->GetTransform().Position(), Layout(-0.5f, 0.5f));
}

// The world rect an effect's words take at their full size, around where the effect stands.
engine::Rect BodyRect(const engine::GameObject& effect) {
    // The effect needs a direct child named Body. Only its size is used, centred on the effect's
    // own position and scaled by the effect, so an animation scaling the Body itself does not
    // change the result.
    const engine::Rect rect = effect.Find("Body")->GetTransform().LocalRect();
    const engine::Vector2 size{rect.width, rect.height};
    const engine::Vector2 scale = effect.GetTransform().LossyScale();
    const engine::Vector3 at = effect.GetTransform().Position();
    return {at.x - size.x * scale.x / 2, at.y - size.y * scale.y / 2, size.x * scale.x, size.y * scale.y};
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    // Half a unit of slack on each side keeps rounding from failing a rect that touches the edge.
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
           inner.YMax() <= outer.YMax() + 0.5f;
}

TEST_F(HudFeedbackTest, PointsAndPraiseForADropAtTheBoardsEdgeStayInsideTheBoard) {
    engine::Vector2 corners[4];
    // Corner 0 is read as the lowest x and y and corner 2 as the opposite one, which gives the
    // rect a positive size.
    play.BoardFrame->GetTransform().WorldCorners(corners);
    const engine::Rect board{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    // Cells at the right edge, at the bottom and in the top corner.
    for (const engine::Vector3 at : {engine::Vector3{board.XMax() - 20, board.y + board.height / 2, 0},
                                     engine::Vector3{board.x + board.width / 2, board.y + 20, 0},
                                     engine::Vector3{board.x + 20, board.YMax() - 20, 0}}) {
        hud->ShowSmallPointScoreEffect(100, at);
        auto* points = ShowingOne<PointScoreEffect>("SmallPointScoreEffect");
        ASSERT_NE(points, nullptr);
        // Where the words will have risen to at the end of their clip, too.
        engine::Rect risen = BodyRect(points->GetGameObject());
        // The rise is in reference units, so it is converted to world units through the layout
        // unit. Since y is the bottom edge, adding to the height extends the rect upwards only.
        risen.height += IngameUI::EffectRise * hud->LayoutUnit() / IngameUI::ReferenceUnitsPerLayoutUnit;
        EXPECT_TRUE(Inside(risen, board)) << at.x << "," << at.y;

        // Praise has no position argument; it follows the drop point, which this event has to set
        // first.
        hud->OnEvent("ON_BEGIN_PLACING_BLOCK", at);
        hud->ShowPointScoreEffect(180, 0, 1, 3);
        driver.StepSeconds(0.4);
        auto* praise = ShowingOne<WowTextWithScore>("WowTextWithScore");
        ASSERT_NE(praise, nullptr);
        EXPECT_TRUE(Inside(BodyRect(praise->GetGameObject()), board)) << at.x << "," << at.y;
        // Lets both effects go back to their pools before the next cell, because ShowingOne
        // returns null when two are in use.
        driver.StepSeconds(2);
    }
}

TEST_F(HudFeedbackTest, TheBoardsClearAndLevelCompletedShowOneAboveTheOther) {
    Run(GameMode::Mode9X9LevelBase, true);
    // The winning drop empties the board: the banner at once, the board's clear after its delay.
    hud->ShowInGameMessage("Level Completed!");
    hud->ShowPointScoreEffect(180, 1000, 1, 2);
    driver.StepSeconds(0.5);
    auto* clear = ShowingOne<ClearAllGridEffect>("ClearAllGridEffect");
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(play.Banner->IsShowing());
    engine::Vector2 corners[4];
    play.Banner->messageView.Get()->GetTransform().WorldCorners(corners);
    // Kept for the second half as well, which relies on the banner coming back at the same place.
    const engine::Rect banner{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    EXPECT_GE(BodyRect(clear->GetGameObject()).y, banner.YMax()) << "the board's clear stands above the banner";

    // The other way round: a banner coming while the board's clear shows moves it up as well.
    driver.StepSeconds(3);
    hud->ShowPointScoreEffect(180, 1000, 1, 2);
    driver.StepSeconds(0.5);
    clear = ShowingOne<ClearAllGridEffect>("ClearAllGridEffect");
    ASSERT_NE(clear, nullptr);
    // With the earlier banner gone the clear stands at the centre, so the check after the next
    // message proves that it was moved.
    EXPECT_EQ(clear->GetTransform().Position(), hud->WorldOrigin());
    hud->ShowInGameMessage("Level Completed!");
    driver.StepSeconds(0.2);
    EXPECT_GE(BodyRect(clear->GetGameObject()).y, banner.YMax());
}

TEST_F(HudFeedbackTest, PerformanceOffShowsThePointsAtTheCentreAndNoBanner) {
    Feedback().EnablePerformance = false;
    hud->ShowPointScoreEffect(240, 300, 3, 4);
    // Looked up without stepping the clock, as the points come at once here and not after the
    // praise's delay.
    auto* points = ShowingOne<PointScoreEffect>("PointScoreEffect");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->textScore->GetText(), "+ 240 pts");
    EXPECT_EQ(points->GetTransform().Position(), hud->WorldOrigin());
    // Combo 3 takes the third colour and size of the table.
    EXPECT_EQ(points->textScore->GetColor(), points->comboConfigs.at(2).Color);
    // Well past the 0.35 s delay, so a banner or praise that was merely late would show up.
    driver.StepSeconds(1.0);
    EXPECT_TRUE(Showing("ClearAllGridEffect").empty());
    EXPECT_TRUE(Showing("WowTextWithScore").empty());
}

TEST_F(HudFeedbackTest, PendingPraiseDiesWithTheScene) {
    hud->ShowPointScoreEffect(60, 300, 1, 2);
    // Praise and banner are still waiting for their delay when the scene goes. Stepping on
    // afterwards would reach destroyed objects if their timers had outlived it.
    driver.Runtime.Scenes().UnloadAll();
    driver.StepSeconds(1);
    hud = nullptr;
    SUCCEED();
}

// Both values are layout units from the screen's centre.
struct ComboPlace {
    float droppedX;
    float shownX;
};

class ComboPlacement : public HudFeedbackTest, public ::testing::WithParamInterface<ComboPlace> {};

TEST_P(ComboPlacement, StaysInsideTheBoard) {
    Run(GameMode::Mode9X9LevelBase, true);
    hud->OnEvent("ON_BEGIN_PLACING_BLOCK", Layout(GetParam().droppedX, 0.6f));
    // A combo of 3 in a journey run with a score goal is a case where the counter shows.
    hud->ShowPointScoreEffect(50, 0, 3, 1);
    auto* combo = ShowingOne<ComboEffect>("ComboEffect");
    ASSERT_NE(combo, nullptr);
    const engine::Vector3 at = combo->GetTransform().Position();
    EXPECT_NEAR(LayoutX(at), GetParam().shownX, 1e-3);
    EXPECT_FLOAT_EQ(at.y, Layout(0, 0.6f).y);
}

// The counter's x is held between -0.85 and 1.07: a drop at 2.0 shows at 1.07, one at -3.0 at
// -0.85, and 0.4 stays as it is. The height is left alone.
INSTANTIATE_TEST_SUITE_P(HudFeedback, ComboPlacement,
                         ::testing::Values(ComboPlace{2.0f, 1.07f}, ComboPlace{-3.0f, -0.85f}, ComboPlace{0.4f, 0.4f},
                                           ComboPlace{1.07f, 1.07f}));

TEST_F(HudFeedbackTest, OnlyAPositionPayloadMovesTheDropPoint) {
    const engine::Vector3 before = hud->lastShapePlacedPosition;
    hud->OnEvent("ON_BEGIN_PLACING_BLOCK", std::string("not a position"));
    hud->OnEvent("ON_BEGIN_PLACING_BLOCK", std::any{});
    EXPECT_EQ(hud->lastShapePlacedPosition, before);
    // A proper position under the wrong event name must not move the drop point either.
    hud->OnEvent("ON_BLOCK_BREAK", engine::Vector3{1, 2, 3});
    EXPECT_EQ(hud->lastShapePlacedPosition, before);
    hud->OnEvent("ON_BEGIN_PLACING_BLOCK", engine::Vector3{300, 400, 0});
    EXPECT_EQ(hud->lastShapePlacedPosition, (engine::Vector3{300, 400, 0}));
    EXPECT_EQ(hud->GetSubscribeEvents(), (std::vector<std::string>{"ON_BLOCK_BREAK", "ON_BEGIN_PLACING_BLOCK"}));
}

} // namespace
} // namespace hud_tests
