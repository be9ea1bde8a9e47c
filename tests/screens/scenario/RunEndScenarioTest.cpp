#include "PlaySession.h"

#include "engine/ui/Text.h"
#include "foundation/profile/ProfileManager.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/run/GamePlayUI.h"
#include "screens/runend/GameOver.h"
#include "screens/runend/UIGameOverNormalMode.h"

#include <string>

namespace scenario {
namespace {

// What the end of a run tells the player: why it ended, the IQ, the best and
// where HOME leads, as the run's mode has it.
class RunEndScenarioTest : public PlaySession {
protected:
    // Plays without clearing until the run has no way on, refuses the revive and ends the run.
    void LoseTheRun() {
        PlayUntil([this] { return RescuePathStarted(); }, [this] { return Careless(); });
        ASSERT_TRUE(RescuePathStarted()) << DescribeScreen();
        if (StepUntil([this] { return ButtonLabelled("No, thanks") != nullptr; }, 3)) {
            ASSERT_TRUE(TapLabel("No, thanks"));
        }
        ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("END GAME") != nullptr; }, 3)) << DescribeScreen();
    }
    static std::string TextOf(const engine::Weak<engine::Text>& text) {
        return text.Get() != nullptr ? text.Get()->GetText() : std::string();
    }
};

TEST_F(RunEndScenarioTest, AClassicRunThatBeatsTheBestIsMarkedAndOneThatDoesNotIsNot) {
    ASSERT_NO_FATAL_FAILURE(LaunchToHome());
    ASSERT_NO_FATAL_FAILURE(PlayClassic());
    ASSERT_NO_FATAL_FAILURE(LoseTheRun());
    ASSERT_TRUE(TapLabel("END GAME"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIGameOverNormalMode>() != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(1);
    const int score = Score();
    ASSERT_GT(score, 0);
    EXPECT_TRUE(Sees("NEW BEST!")) << "the first run beats the best of none; " << DescribeScreen();
    Shoot("runend_classic_new_best");

    // A best far out of reach: the next run ends unmarked.
    Corvend::ProfileManager::Instance()->SetBestScore(1000000, GameMode::Mode9x9Normal);
    ASSERT_TRUE(TapLabel("REPLAY"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIGameOverNormalMode>() == nullptr; }, 6)) << DescribeScreen();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(LoseTheRun());
    ASSERT_TRUE(TapLabel("END GAME"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIGameOverNormalMode>() != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(1);
    EXPECT_FALSE(Sees("NEW BEST!")) << DescribeScreen();
    EXPECT_TRUE(Sees("1,000,000")) << DescribeScreen();
}

TEST_F(RunEndScenarioTest, ABombThatGoesOffIsNamedOnTheEndPanelAndLeavesTheIqUnmeasured) {
    ASSERT_NO_FATAL_FAILURE(LaunchToHome());
    // A journey level whose only goal is a time bomb of 11 moves on an empty board.
    ASSERT_NO_FATAL_FAILURE(PlayJourneyLevel(18));
    ASSERT_NO_FATAL_FAILURE(LoseTheRun());
    ASSERT_EQ(run->currentGameOverReason, GameOverReason::BOMB_EXPLODED) << Grid();
    EXPECT_TRUE(Sees("The bomb exploded!")) << DescribeScreen();
    EXPECT_FALSE(Sees("No more moves!")) << DescribeScreen();
    Shoot("runend_bomb_panel");

    ASSERT_TRUE(TapLabel("END GAME"));
    ASSERT_TRUE(StepUntil([this] { return Open<GameOver>() != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(1);
    EXPECT_EQ(TextOf(Open<GameOver>()->txtIQ), "?") << "a bomb's end does not measure the IQ";
}

TEST_F(RunEndScenarioTest, ALostDailyPuzzleShowsTheBestBeforeItAndHomeGoesToTheMap) {
    ASSERT_NO_FATAL_FAILURE(LaunchToHome());
    ASSERT_TRUE(TapLabel("DAILY PUZZLE"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
    StepSeconds(1);
    // A few clearing moves first, so the run has points of its own.
    PlayUntil([this] { return Score() >= 100 || RescuePathStarted(); }, [this] { return Greedy(); }, 20);
    ASSERT_NO_FATAL_FAILURE(LoseTheRun());
    const int score = Score();
    const GameOverReason reason = run->currentGameOverReason;
    ASSERT_TRUE(TapLabel("END GAME"));
    ASSERT_TRUE(StepUntil([this] { return Open<GameOver>() != nullptr; }, 3)) << DescribeScreen();
    StepSeconds(1);
    GameOver* screen = Open<GameOver>();
    // The daily puzzle keeps its best apart from the run: the screen shows the best before this
    // run, and the run's total becomes the best as the screen opens.
    EXPECT_EQ(TextOf(screen->txtBestScore), "0");
    EXPECT_EQ(Corvend::ProfileManager::Instance()->GetBestScore(GameMode::DailyPuzzle), score);
    if (reason == GameOverReason::GRID_FILLED) {
        EXPECT_GE(std::stoi(TextOf(screen->txtIQ)), 60);
    }

    // Every mode but classic leaves its end screen for the level map.
    ASSERT_TRUE(TapLabel("HOME"));
    EXPECT_TRUE(StepUntil([this] { return At(LevelMap); }, 8)) << DescribeScreen();
}

} // namespace
} // namespace scenario
