/*
 * Plays levels and the daily puzzle from the home screen through real taps and drops, then checks
 * the screen, the run and the saved record against each other. The fixture adds the way to home,
 * the win screen in either form and the state of the map's nodes; choosing moves and finding the
 * current run come from the base class. FindRun() is waited for after each entry into the play
 * scene, before `run` is read. Levels are won with Greedy() and lost with Careless(), so outcomes
 * come from play and are not set by hand.
 */
#include "PlaySession.h"

#include "engine/platform/Preferences.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/goals/GameplayManager.h"
#include "play/run/GamePlayUI.h"
#include "screens/home/UILevelNode.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "screens/settings/ReviewAppScreen.h"

#include <algorithm>
#include <string>

namespace scenario {
namespace {

// The journey through the level map and the daily puzzle, both started from
// the home screen's buttons.
class JourneyScenarioTest : public PlaySession {
protected:
    // The tutorial has to be marked as seen before Launch(), since a first launch would lead there
    // instead of home.
    void ToHome() {
        TutorialAlreadySeen();
        Launch();
        StartToHome();
        ASSERT_TRUE(At(Home)) << DescribeScreen();
    }
    // A win is shown by one of two screens. The one with an ad is tried first and handed back as a
    // UIWin, so callers need not know which came up.
    UIWin* Win() {
        if (UIWin* withAd = Open<UIWinWithAd>()) return withAd;
        return Open<UIWin>();
    }
    // The level map's nodes in display order of the shown layout: level and status.
    std::vector<std::pair<int, UILevelNode::Status>> Nodes() {
        std::vector<std::pair<int, UILevelNode::Status>> out;
        for (UILevelNode* node : SceneObjects::FindLive<UILevelNode>()) out.emplace_back(node->Level(), node->CurrentStatus());
        // Pairs sort by level first, so the result doesn't depend on the order in which the live
        // nodes are found.
        std::sort(out.begin(), out.end());
        return out;
    }
    UILevelNode::Status StatusOf(int level) {
        for (auto [shown, status] : Nodes())
            if (shown == level) return status;
        // The failure is recorded here because the returned InActive is only a filler, and an
        // expectation of InActive would otherwise pass for a level without a node.
        ADD_FAILURE() << "no node for level " << level;
        return UILevelNode::Status::InActive;
    }
};

TEST_F(JourneyScenarioTest, TheFirstLevelPlayedFromTheMapIsWonAndTheMapMovesOnToTheNext) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    StepSeconds(0.5);
    EXPECT_TRUE(Sees("PLAY") && Sees("LVL: 1")) << DescribeScreen();
    EXPECT_EQ(StatusOf(1), UILevelNode::Status::Active);
    EXPECT_EQ(StatusOf(2), UILevelNode::Status::InActive);

    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 4)) << DescribeScreen();
    StepSeconds(1);
    ASSERT_EQ(run->currentGameMode, GameMode::Mode9X9LevelBase);
    // Level 1 asks for a score of 450; the goal panel shows it.
    EXPECT_TRUE(Sees("450")) << DescribeScreen();

    auto* goals = One<GameplayManager>();
    ASSERT_NE(goals, nullptr);
    // Greedy() chooses each move until the goal is reached. The number of moves is kept for the
    // failure message below.
    const int moves = PlayUntil([&] { return goals->LevelCompleted(); }, [this] { return Greedy(); });
    ASSERT_TRUE(goals->LevelCompleted()) << "not won in " << moves << " moves at " << Score() << "; " << DescribeScreen();
    EXPECT_GE(Score(), 450);
    // The win screen opens some time after the goal is met, so it is waited for on its own and
    // then given 1.5 seconds before its texts are read.
    ASSERT_TRUE(StepUntil([this] { return Win() != nullptr; }, 4)) << DescribeScreen();
    StepSeconds(1.5);
    EXPECT_TRUE(Sees("LEVEL COMPLETE!")) << DescribeScreen();
    // The level must be won outright, without the run having entered the losing path on the way.
    EXPECT_FALSE(RescuePathStarted());

    // Booked on disk: the next level is 2 and the won run is not kept to resume.
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SecuredData.JourneyLevel, 2);
    EXPECT_EQ(saved->GetGameplayProgress(GameMode::Mode9X9LevelBase), nullptr);

    // The button that leads on reads NEXT or CONTINUE, so the tap goes to whichever is on show.
    ASSERT_TRUE(TapLabel(ButtonLabelled("NEXT") ? "NEXT" : "CONTINUE"));
    // Back to the map (an interstitial of the local ads closes by itself), one level on.
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 6)) << DescribeScreen();
    StepSeconds(0.5);
    EXPECT_TRUE(Sees("LVL: 2")) << DescribeScreen();
    EXPECT_EQ(StatusOf(1), UILevelNode::Status::Completed);
    EXPECT_EQ(StatusOf(2), UILevelNode::Status::Active);

    // The next tap on PLAY starts level 2.
    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
    StepSeconds(1);
    // Stops the test when there is no level data, since the next line dereferences it.
    ASSERT_TRUE(run->CurrentLevelData().has_value());
    EXPECT_EQ(run->CurrentLevelData()->Level, 2);
    EXPECT_TRUE(Sees("500")) << "level 2 asks for 500; " << DescribeScreen();
    // Comparing with an empty list, rather than asking whether it is empty, prints the logged
    // lines when the check fails.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(JourneyScenarioTest, AWinPastTheFirstLevelsAsksForARatingOnTheMapAndANoIsKept) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    // A player at level 6: past the first levels after which the game asks to be rated.
    TilvaroUserData::Instance().SecuredData.JourneyLevel = 6;
    // Saved while still on home, before the map is opened, so the map and the record agree on
    // level 6.
    TilvaroUserData::Instance().Save();
    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    StepSeconds(0.5);
    EXPECT_TRUE(Sees("LVL: 6")) << DescribeScreen();
    // Entering the map at level 6 must not bring up the prompt; only then does its appearance
    // after the win show that the win caused it.
    EXPECT_EQ(Open<ReviewAppScreen>(), nullptr);
    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
    StepSeconds(1);
    auto* goals = One<GameplayManager>();
    ASSERT_NE(goals, nullptr);
    PlayUntil([&] { return goals->LevelCompleted(); }, [this] { return Greedy(); });
    ASSERT_TRUE(goals->LevelCompleted()) << Score() << "; " << DescribeScreen();
    ASSERT_TRUE(StepUntil([this] { return Win() != nullptr; }, 4)) << DescribeScreen();
    StepSeconds(1.5);
    ASSERT_TRUE(TapLabel(ButtonLabelled("NEXT") ? "NEXT" : "CONTINUE"));

    // Both conditions are asked for in the same frame: the map is up and the prompt lies over it.
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap) && Open<ReviewAppScreen>() != nullptr; }, 6))
        << "no rate-us prompt on the map; " << DescribeScreen();
    StepSeconds(0.5);
    // The win is already counted behind the prompt: level 6 has become 7.
    EXPECT_TRUE(Sees("RATE US") && Sees("LVL: 7")) << DescribeScreen();
    ASSERT_TRUE(TapLabel("NO"));
    EXPECT_EQ(Open<ReviewAppScreen>(), nullptr);
    // A refusal is stored as 1 too. The default of 0 makes a missing entry fail the check.
    EXPECT_EQ(engine::Preferences::Instance().GetInt("APP_RATED", 0), 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(JourneyScenarioTest, ALevelLostEndsOnTheFailedScreenAndHomeLeadsBackToTheSameLevel) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("PLAY"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 6)) << DescribeScreen();
    StepSeconds(1);
    // Careless() plays until the run enters its losing path, which starts with the offer to go on.
    PlayUntil([this] { return RescuePathStarted(); }, [this] { return Careless(); });
    ASSERT_TRUE(RescuePathStarted()) << DescribeScreen();
    // Two refusals lead to the end, in this order: the offer first, then END GAME, which appears
    // only after it. Each button is waited for before it is tapped.
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("No, thanks") != nullptr; }, 3)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("No, thanks"));
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("END GAME") != nullptr; }, 2)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("END GAME"));
    ASSERT_TRUE(StepUntil([this] { return Sees("LEVEL FAILED"); }, 3)) << DescribeScreen();
    StepSeconds(1.5);
    EXPECT_TRUE(Sees("REPLAY") && Sees("HOME")) << DescribeScreen();

    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->SecuredData.JourneyLevel, 1) << "a lost level is played again";
    EXPECT_EQ(saved->GetGameplayProgress(GameMode::Mode9X9LevelBase), nullptr) << "a lost run is not resumed";

    ASSERT_TRUE(TapLabel("HOME"));
    // HOME on the failed screen of a journey level leads to the level map, not to the home scene.
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 6)) << DescribeScreen();
    StepSeconds(0.5);
    EXPECT_TRUE(Sees("LVL: 1")) << DescribeScreen();
    EXPECT_EQ(StatusOf(1), UILevelNode::Status::Active);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(JourneyScenarioTest, TheDailyPuzzleStartsFromHomeOnAFreshBoard) {
    ASSERT_NO_FATAL_FAILURE(ToHome());
    ASSERT_TRUE(TapLabel("DAILY PUZZLE"));
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 4)) << DescribeScreen();
    StepSeconds(1);
    EXPECT_EQ(run->currentGameMode, GameMode::DailyPuzzle);
    ASSERT_TRUE(run->CurrentPuzzleData().has_value());
    // Copied out as a plain number, because the run it comes from is replaced when the puzzle is
    // started again.
    const int puzzle = run->CurrentPuzzleData()->Id;

    const int filledAtStart = FilledCells();
    const std::optional<Placement> move = Greedy();
    // There is no placement when no piece fits; the test stops here rather than dereference an
    // empty optional.
    ASSERT_TRUE(move.has_value()) << DescribeScreen();
    Drop(*move);
    EXPECT_TRUE(Landed(*move));
    StepSeconds(1.5);
    // Only a difference is asked for, not a growth, so a move that clears cells would count as
    // well.
    EXPECT_NE(FilledCells(), filledAtStart);
    // The board as left behind, to be compared with the one the second start deals.
    const std::string left = Grid();

    // Out through the pause screen, which leads a puzzle to the map, and home from there;
    // a daily run always starts over.
    ASSERT_TRUE(TapNamed("BtnPause"));
    ASSERT_TRUE(TapLabel("HOME"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 6)) << DescribeScreen();
    ASSERT_TRUE(TapNamed("BtnHome"));
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 6)) << DescribeScreen();
    ASSERT_TRUE(TapLabel("DAILY PUZZLE"));
    // FindRun() is called again so that `run` stands for the new run before it is read.
    ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 4)) << DescribeScreen();
    StepSeconds(1);
    EXPECT_EQ(run->currentGameMode, GameMode::DailyPuzzle);
    ASSERT_TRUE(run->CurrentPuzzleData().has_value());
    EXPECT_EQ(run->CurrentPuzzleData()->Id, puzzle) << "today's puzzle again";
    // The same puzzle id with a score of 0 and a different grid shows a fresh start of today's
    // puzzle, not a resumed run.
    EXPECT_EQ(Score(), 0);
    EXPECT_NE(Grid(), left) << "not the board the player left";
    std::unique_ptr<TilvaroUserData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    // The record has to know of the puzzle, yet not as completed: leaving through the pause screen
    // doesn't finish it.
    ASSERT_TRUE(saved->DailyPuzzleData.has_value());
    EXPECT_FALSE(saved->DailyPuzzleData->IsCompleted);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

} // namespace
} // namespace scenario
