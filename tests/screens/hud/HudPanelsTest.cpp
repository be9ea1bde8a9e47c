/*
 * Drives the HUD through the static hook classes (RunScreens, BoosterHooks, BoardHooks,
 * LevelupSystemHooks, GoalHooks) and checks which panels are active, what the counters read and
 * which screen calls land in Calls. The fixture tests start in the classic mode; Switch then sets
 * the level's goals and shows the UI for another mode, so one test can follow a HUD across modes.
 * Clicks go through the pointer, so input blocking and repeated taps are covered as a player meets
 * them. The last test has no HUD and installs and resets the hooks itself.
 */
#include "HudFixture.h"

#include "engine/ui/Button.h"
#include "play/board/GameOverReason.h"
#include "play/run/InGameMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hud_tests {
namespace {

using LevelDesign::LevelMode;

LevelDesign::PuzzleData ScorePuzzle(int target) {
    LevelDesign::PuzzleData puzzle;
    puzzle.Id = 91;
    puzzle.Mode = LevelMode::Score;
    // The score config is empty until emplace() creates it, so the target can only be written
    // through the object that emplace() returns.
    puzzle.ScoreModeConfig.emplace().Score = target;
    return puzzle;
}

class HudPanelsTest : public HudFixture {
protected:
    void SetUp() override { Start(GameMode::Mode9x9Normal); }

    // Goals are handed to the tracker before the UI is shown, and only for modes other than
    // classic. Every such switch sets a fresh 900-point score goal, so progress from an earlier
    // mode in the same test does not carry over.
    void Switch(GameMode mode) {
        const LevelDesign::PuzzleData puzzle = ScorePuzzle(900);
        const LevelDesign::LevelData level{5, puzzle.Id, 1};
        if (mode != GameMode::Mode9x9Normal) play.Goals->SetLevelRequirements(mode, level, puzzle, std::nullopt);
        RunScreens::CallShowUI(mode, level, puzzle, nullptr);
    }
    // A null object counts as hidden, and so does an active object under an inactive parent.
    bool Shown(const engine::GameObject* object) const { return object != nullptr && object->ActiveInHierarchy(); }
};

struct PanelCase {
    const char* name;
    GameMode mode;
    bool gameOver;
    // Expected state once the game-over call was made: the classic panel, the goal panel, the
    // game-over panel and the pause button, in that order.
    bool classic, journey, panel, pause;
};

// HudPanelsTest already brings the test base class, so only the parameter interface is mixed in
// here.
class PanelSwitching : public HudPanelsTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelSwitching, ByModeAndGameOver) {
    const PanelCase& c = GetParam();
    Switch(c.mode);
    // The playing cases call this with false, which must leave the panel of the mode up.
    RunScreens::CallShowPnlGameOver(c.gameOver);
    EXPECT_EQ(Active(parts.NormalPanel), c.classic);
    EXPECT_EQ(Active(parts.LevelBasePanel), c.journey);
    EXPECT_EQ(Shown(parts.GameOverPanel), c.panel);
    EXPECT_EQ(Shown(&parts.PauseButton->GetGameObject()), c.pause);
    EXPECT_EQ(RunScreens::CallIsGameOver(), c.gameOver);
    // Both hook classes must report the same state.
    EXPECT_EQ(BoosterHooks::CallIsGameOver(), c.gameOver);
}

INSTANTIATE_TEST_SUITE_P(
    HudPanels, PanelSwitching,
    ::testing::Values(PanelCase{"ClassicPlaying", GameMode::Mode9x9Normal, false, true, false, false, true},
                      PanelCase{"ClassicOver", GameMode::Mode9x9Normal, true, false, false, true, false},
                      PanelCase{"JourneyPlaying", GameMode::Mode9X9LevelBase, false, false, true, false, true},
                      PanelCase{"JourneyOver", GameMode::Mode9X9LevelBase, true, false, false, true, false},
                      // The daily puzzle shows its goals on the goal panel, left up at game over.
                      PanelCase{"DailyPlaying", GameMode::DailyPuzzle, false, false, true, false, true},
                      PanelCase{"DailyOver", GameMode::DailyPuzzle, true, false, true, true, false}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST_F(HudPanelsTest, ANewRunTakesTheGameOverPanelDown) {
    RunScreens::CallShowPnlGameOver(true);
    Switch(GameMode::Mode9X9LevelBase);
    EXPECT_FALSE(RunScreens::CallIsGameOver());
    EXPECT_TRUE(Active(parts.LevelBasePanel));
}

TEST_F(HudPanelsTest, DeadEndShowsThePanelAndEndGameEndsTheRunOnce) {
    play.Run->TryRescueGame(GameOverReason::GRID_FILLED);
    // The reason shows on the banner first; no ad is ready, so no revive is offered.
    driver.StepSeconds(1.4);
    EXPECT_FALSE(RunScreens::CallIsGameOver());
    // The panel has to appear between 1.4 and 1.6 seconds after the dead end.
    driver.StepSeconds(0.2);
    ASSERT_TRUE(RunScreens::CallIsGameOver());
    EXPECT_FALSE(Active(parts.NormalPanel));

    pointer.Click(parts.GameOverConfirm->GetGameObject());
    // The second tap must add nothing: Calls still holds a single entry.
    pointer.Click(parts.GameOverConfirm->GetGameObject());
    EXPECT_EQ(Calls, (std::vector<std::string>{"GameOverScreen 1"}));
}

TEST_F(HudPanelsTest, ABoosterTakesThePanelDownAndTheNextDeadEndCanEndTheRunAgain) {
    RunScreens::CallShowPnlGameOver(true);
    pointer.Click(parts.GameOverConfirm->GetGameObject());
    // Taking the panel down must also make the confirm button work again, which is why Calls ends
    // with two entries.
    BoosterHooks::CallShowPnlGameOver(false);
    EXPECT_TRUE(Active(parts.NormalPanel));
    EXPECT_TRUE(Shown(&parts.PauseButton->GetGameObject()));
    RunScreens::CallShowPnlGameOver(true);
    pointer.Click(parts.GameOverConfirm->GetGameObject());
    EXPECT_EQ(Calls, (std::vector<std::string>{"GameOverScreen 1", "GameOverScreen 1"}));
}

TEST_F(HudPanelsTest, InputBlockerSwallowsTaps) {
    BoardHooks::CallSetBlockInput(true);
    pointer.Click(parts.PauseButton->GetGameObject());
    EXPECT_TRUE(Calls.empty());
    // The block was set through BoardHooks and is lifted through BoosterHooks, so both must act on
    // the same blocker. The swallowed tap must not be replayed, as only one "Pause" is expected.
    BoosterHooks::CallSetBlockInput(false);
    driver.StepSeconds(0.3);
    pointer.Click(parts.PauseButton->GetGameObject());
    EXPECT_EQ(Calls, (std::vector<std::string>{"Pause"}));
}

TEST_F(HudPanelsTest, CountersReachOnlyThePanelOfTheMode) {
    LevelupSystemHooks::CallShowBestScore(4321);
    LevelupSystemHooks::CallShowScore(250);
    // The texts are read after a second of frames, so the check is on the values they settle at.
    driver.StepSeconds(1);
    EXPECT_EQ(Normal().txtBestScore->GetText(), "4321");
    EXPECT_EQ(Normal().txtScore->GetText(), "250");

    Switch(GameMode::Mode9X9LevelBase);
    LevelupSystemHooks::CallShowBestScore(9999);
    LevelupSystemHooks::CallShowInnerLevel(7, false);
    LevelupSystemHooks::CallShowScore(120);
    driver.StepSeconds(1);
    // The classic texts keep their old values: 4321 stays although 9999 was sent while the journey
    // was showing.
    EXPECT_EQ(Normal().txtBestScore->GetText(), "4321");
    EXPECT_NE(Normal().txtInnerLevel->GetText(), "7");
    EXPECT_EQ(Normal().txtScore->GetText(), "250");
    EXPECT_EQ(parts.LevelBasePanel->txtScore->GetText(), "120");
    // The journey score also reaches the goal tracker's score goal.
    EXPECT_EQ(play.Goals->RequirementsProgress()->at(LevelMode::Score).at(0).Progress, 120);

    // The daily puzzle's score shows on its goal panel; the tracker keeps its own count.
    Switch(GameMode::DailyPuzzle);
    LevelupSystemHooks::CallShowScore(60);
    driver.StepSeconds(1);
    EXPECT_EQ(parts.LevelBasePanel->txtScore->GetText(), "60");
    // The switch replaced the journey's goal, so its 120 points are gone, and the 60 sent here are
    // not added either.
    EXPECT_EQ(play.Goals->RequirementsProgress()->at(LevelMode::Score).at(0).Progress, 0);
}

TEST_F(HudPanelsTest, LevelCompletedBannerGoesThroughTheHud) {
    GoalHooks::CallShowMessage("Level Completed!");
    EXPECT_EQ(play.Banner->txtMessageText->GetText(), "Level Completed!");
}

TEST_F(HudPanelsTest, BeeOutsideTheJourneyIsLeftToTheTracker) {
    int arrived = 0;
    Switch(GameMode::DailyPuzzle);
    GoalHooks::CallUpdateBee("Hive1", {500, 900, 0}, "Bee", [&] { ++arrived; });
    // No frame is stepped before this check, so it covers only a callback made during the call
    // itself.
    EXPECT_EQ(arrived, 0);
}

// Uses plain TEST because the fixture would build a HUD. The hooks are static, so they are reset
// before the end and checked to be empty.
TEST(HudSeamsTest, WithoutAHudTheGameOverPanelIsARememberedFlag) {
    HudSeams::Install();
    EXPECT_FALSE(RunScreens::CallIsGameOver());
    RunScreens::CallShowPnlGameOver(true);
    EXPECT_TRUE(RunScreens::CallIsGameOver());
    EXPECT_TRUE(BoosterHooks::CallIsGameOver());
    // Showing the UI for a new run clears the flag, even without a level or a puzzle.
    RunScreens::CallShowUI(GameMode::Mode9x9Normal, std::nullopt, std::nullopt, nullptr);
    EXPECT_FALSE(RunScreens::CallIsGameOver());
    // Nothing to block or show: no crash, no effect.
    BoardHooks::CallSetBlockInput(true);
    BoardHooks::CallShowPointScoreEffect(10, 0, 1, 1);
    HudSeams::Reset();
    EXPECT_FALSE(RunScreens::ShowPnlGameOver);
    EXPECT_FALSE(LevelupSystemHooks::ShowScore);
}

} // namespace
} // namespace hud_tests
