#include "PlaySession.h"

#include "engine/platform/Preferences.h"
#include "foundation/profile/ProfileManager.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/levels/LevelupSystem.h"
#include "play/run/GamePlayUI.h"
#include "screens/runend/PauseGame.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/UIRescueGameWithAd.h"
#include "screens/runend/UIGameOverNormalMode.h"
#include "shop/ui/UITestAd.h"

#include <string>

namespace scenario {
namespace {

// Classic runs from the home screen's button: played to a full board, the
// revive offer refused or taken, the end screen's replay, and the pause screen.
class ClassicScenarioTest : public PlaySession {
protected:
    void StartClassic() {
        TutorialAlreadySeen();
        Launch();
        StartToHome();
        ASSERT_TRUE(At(Home)) << DescribeScreen();
        ASSERT_TRUE(TapLabel("CLASSIC"));
        ASSERT_TRUE(StepUntil([this] { return At(Gameplay) && FindRun(); }, 4)) << DescribeScreen();
        // The dealt shapes slide in.
        StepSeconds(1);
        ASSERT_EQ(run->currentGameMode, GameMode::Mode9x9Normal);
    }
    // A careless player fills the board until no shape fits.
    void FillTheBoard() {
        PlayUntil([this] { return RescuePathStarted(); }, [this] { return Careless(); });
        ASSERT_TRUE(RescuePathStarted()) << "the board never filled; " << DescribeScreen();
        EXPECT_FALSE(Careless().has_value()) << "the rescue path started while a shape still fits";
    }
    // The revive offer opens once the reason has shown; the local ads have a rewarded video ready by now.
    RescueGame* WaitForTheOffer() {
        EXPECT_TRUE(StepUntil([this] { return Sees("No more space!"); }, 1)) << DescribeScreen();
        EXPECT_TRUE(StepUntil([&] { return Offer() != nullptr; }, 2)) << DescribeScreen();
        return Offer();
    }
    // With the in-game native ads on, the offer is the one with the ad.
    RescueGame* Offer() {
        if (RescueGame* withAd = Open<UIRescueGameWithAd>()) return withAd;
        return Open<RescueGame>();
    }
    int PlayedClassicRuns() {
        std::unique_ptr<TilvaroUserData> saved = SavedRecord();
        return saved ? saved->TrackingData.GetPlaytimes(GameMode::Mode9x9Normal) : -1;
    }
    std::shared_ptr<ProgressData> SavedClassicRun() {
        std::unique_ptr<TilvaroUserData> saved = SavedRecord();
        return saved ? saved->GetGameplayProgress(GameMode::Mode9x9Normal) : nullptr;
    }
};

TEST_F(ClassicScenarioTest, ARunToAFullBoardWithTheReviveRefusedEndsOnTheScoreScreenAndReplays) {
    ASSERT_NO_FATAL_FAILURE(StartClassic());
    EXPECT_TRUE(Sees("0")) << "the score starts at nothing; " << DescribeScreen();
    const int playedBefore = PlayedClassicRuns();
    ASSERT_NO_FATAL_FAILURE(FillTheBoard());
    const int score = Score();
    ASSERT_GT(score, 0);
    StepSeconds(1);
    EXPECT_TRUE(Sees(std::to_string(score))) << "the HUD shows the score; " << DescribeScreen();
    EXPECT_NE(SavedClassicRun(), nullptr) << "the placements saved the run";

    RescueGame* offer = WaitForTheOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Sees("REVIVE") && Sees("No, thanks")) << DescribeScreen();
    ASSERT_TRUE(TapLabel("No, thanks"));
    // The HUD's panel lets the player end the run or rescue it with a booster.
    ASSERT_TRUE(StepUntil([this] { return Sees("No more moves!") && ButtonLabelled("END GAME"); }, 2))
        << DescribeScreen();
    EXPECT_EQ(Open<UIGameOverNormalMode>(), nullptr) << "the end waits for the player";
    ASSERT_TRUE(TapLabel("END GAME"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIGameOverNormalMode>() != nullptr; }, 2)) << DescribeScreen();
    StepSeconds(1.5);
    EXPECT_TRUE(Sees(std::to_string(score))) << "the end screen shows the score; " << DescribeScreen();
    EXPECT_TRUE(Sees("REPLAY") && Sees("HOME")) << DescribeScreen();

    // The end is booked on disk: one more classic run played, no running game left, the best score kept.
    EXPECT_EQ(PlayedClassicRuns(), playedBefore + 1);
    EXPECT_EQ(SavedClassicRun(), nullptr) << "an ended run is not resumed";
    EXPECT_EQ(engine::Preferences::Instance().GetInt(Corvend::ProfileManager::BestScoreKey(GameMode::Mode9x9Normal), 0),
              score);

    ASSERT_TRUE(TapLabel("REPLAY"));
    ASSERT_TRUE(StepUntil([this] { return Open<UIGameOverNormalMode>() == nullptr && FindRun() && Score() == 0; }, 4))
        << DescribeScreen();
    StepSeconds(1);
    EXPECT_EQ(ActiveScene(), Gameplay);
    EXPECT_EQ(FilledCells(), 0) << "a fresh board";
    EXPECT_FALSE(RescuePathStarted());
    const std::optional<Placement> move = Greedy();
    ASSERT_TRUE(move.has_value());
    Drop(*move);
    EXPECT_TRUE(Landed(*move)) << "the new run takes placements";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ClassicScenarioTest, TheReviveOfferTakenWithTheVideoClearsRoomAndTheRunGoesOn) {
    ASSERT_NO_FATAL_FAILURE(StartClassic());
    ASSERT_NO_FATAL_FAILURE(FillTheBoard());
    const int filled = FilledCells();
    const int score = Score();
    RescueGame* offer = WaitForTheOffer();
    ASSERT_NE(offer, nullptr);
    StepSeconds(1);
    EXPECT_TRUE(offer->CountdownRunning());
    EXPECT_TRUE(Sees("4") || Sees("3")) << "the countdown runs; " << DescribeScreen();

    // The revive is paid by the local rewarded test ad, which the player closes once its countdown lets them.
    CloseAdsAsAPlayer = false;
    ASSERT_TRUE(TapLabel("REVIVE"));
    ASSERT_TRUE(StepUntil([this] { return AdShowing(); }, 1)) << DescribeScreen();
    EXPECT_TRUE(Sees("REWARDED AD")) << DescribeScreen();
    StepSeconds(UITestAd::RewardedSeconds - 1);
    EXPECT_TRUE(Sees("Reward in 1")) << DescribeScreen();
    EXPECT_EQ(AdCloseButton(), nullptr) << "no way out before the countdown";
    EXPECT_EQ(FilledCells(), filled) << "nothing is paid before the ad closes";
    ASSERT_TRUE(StepUntil([this] { return AdCloseButton() != nullptr; }, 1.5)) << DescribeScreen();
    Tap(*AdCloseButton());
    EXPECT_FALSE(AdShowing());
    // The revive clears cells.
    ASSERT_TRUE(StepUntil([this] { return Offer() == nullptr; }, 3)) << DescribeScreen();
    StepSeconds(2.5);
    EXPECT_FALSE(RescuePathStarted()) << DescribeScreen();
    EXPECT_LT(FilledCells(), filled) << "the revive made room";
    EXPECT_GE(Score(), score);
    EXPECT_FALSE(Sees("No more moves!")) << DescribeScreen();
    EXPECT_FALSE(Sees("No more space!")) << "the reason banner is gone; " << DescribeScreen();
    EXPECT_EQ(Open<UIGameOverNormalMode>(), nullptr);
    // Saved 2 s after the decision, with the cleared board.
    std::shared_ptr<ProgressData> saved = SavedClassicRun();
    ASSERT_NE(saved, nullptr);

    const std::optional<Placement> move = Greedy();
    ASSERT_TRUE(move.has_value()) << "a shape fits after the revive";
    Drop(*move);
    EXPECT_TRUE(Landed(*move));
    StepSeconds(1.1);

    // The offer comes once a run: the next dead end goes straight to the panel.
    ASSERT_NO_FATAL_FAILURE(FillTheBoard());
    StepSeconds(2);
    EXPECT_EQ(Offer(), nullptr) << DescribeScreen();
    EXPECT_TRUE(Sees("No more moves!")) << DescribeScreen();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ClassicScenarioTest, ThePauseScreenHoldsTheRunAndResumeGivesItBack) {
    ASSERT_NO_FATAL_FAILURE(StartClassic());
    const std::optional<Placement> first = Greedy();
    ASSERT_TRUE(first.has_value());
    Drop(*first);
    StepSeconds(1.1);
    const int score = Score();

    ASSERT_TRUE(TapNamed("BtnPause"));
    ASSERT_TRUE(StepUntil([this] { return Open<PauseGame>() != nullptr; }, 1)) << DescribeScreen();
    EXPECT_TRUE(Sees("PAUSED") && Sees("RESUME") && Sees("RESTART") && Sees("HOME")) << DescribeScreen();
    // While paused the shapes stay where they are.
    const std::optional<Placement> blocked = Greedy();
    ASSERT_TRUE(blocked.has_value());
    const int filled = FilledCells();
    Drop(*blocked);
    StepSeconds(1);
    EXPECT_EQ(FilledCells(), filled) << "a drag under the pause screen placed a shape";
    EXPECT_NE(Open<PauseGame>(), nullptr);

    ASSERT_TRUE(TapLabel("RESUME"));
    ASSERT_TRUE(StepUntil([this] { return Open<PauseGame>() == nullptr; }, 1)) << DescribeScreen();
    // Leaving the pause screen shows the local test ad, closed as soon as it allows.
    ASSERT_TRUE(StepUntil([this] { return !AdShowing(); }, UITestAd::CloseDelaySeconds + 1)) << DescribeScreen();
    StepSeconds(0.5);
    EXPECT_EQ(Score(), score);
    const std::optional<Placement> next = Greedy();
    ASSERT_TRUE(next.has_value());
    Drop(*next);
    EXPECT_TRUE(Landed(*next)) << "the run takes placements again";
    StepSeconds(1.1);
    EXPECT_GT(Score(), score);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

} // namespace
} // namespace scenario
