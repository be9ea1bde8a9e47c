/*
 * Checks the two end screens of a run: which one opens for a mode, what it shows, what it books in
 * the profile, and where its buttons lead. Most cases start the scene in one mode and open a
 * screen with a data record that names the reason and the mode. Home and replay wait for the
 * interstitial's close callback, so those cases tap first, confirm that nothing has moved yet, and
 * then close the ad. Results are read from the screens, the profile, the active scene and the
 * fixture's two journals.
 */
#include "screens/runend/RunEndFixture.h"

#include "foundation/profile/CurrencyManager.h"
#include "foundation/profile/ProfileManager.h"
#include "screens/runend/GameOver.h"
#include "screens/runend/UIGameOverNormalMode.h"

namespace runend_tests {
namespace {

class RunEndGameOverTest : public RunEndFixture {
protected:
    GameOver& Journey() { return *Screens.GameOverScreen; }
    UIGameOverNormalMode& Classic() { return *Screens.GameOverNormal; }
    static std::shared_ptr<GameOver::Data> DataOf(GameOverReason reason, GameMode mode) {
        auto data = std::make_shared<GameOver::Data>();
        data->Reason = reason;
        data->GameMode = mode;
        return data;
    }
    static Corvend::ProfileManager& Profile() { return *Corvend::ProfileManager::Instance(); }
    int started = 0;
    // Counts from this call on. The tests call it after Start, so the run that Start itself begins
    // is left out.
    void CountStarts() {
        GamePlayUI::OnGameStartedEvent.Add([this](GameMode) { ++started; });
    }
};

TEST_F(RunEndGameOverTest, TheRunsEndOpensTheEndScreenOfItsMode) {
    Start(GameMode::Mode9x9Normal);
    run->OnGameOver();
    EXPECT_TRUE(Classic().IsOpen());
    EXPECT_FALSE(Journey().IsOpen());
    // Unloading between the halves gives the second mode a fresh scene, so the classic screen
    // opened above cannot still be open in it.
    driver.Runtime.Scenes().UnloadAll();
    driver.Step();

    Start(GameMode::Mode9X9LevelBase);
    // The reason set on the run has to reach the screen's data, which is checked below; a value
    // other than the screen's initial GRID_FILLED makes the handover visible.
    run->currentGameOverReason = GameOverReason::BOMB_EXPLODED;
    run->OnGameOver();
    EXPECT_FALSE(Classic().IsOpen());
    ASSERT_TRUE(Journey().IsOpen());
    EXPECT_EQ(Journey().data.Reason, GameOverReason::BOMB_EXPLODED);
    EXPECT_EQ(Journey().data.GameMode, GameMode::Mode9X9LevelBase);
}

TEST_F(RunEndGameOverTest, AGridFilledEndShowsTheIqAndABombEndLeavesIt) {
    Start(GameMode::Mode9X9LevelBase);
    SetCounters(12345, 20000, 7);
    // Taken after the counters are set, since it serves as the expected label text further down.
    const std::string iq = levels->GetGameOverTexts()[1];
    // A marker text: if the bomb end wrote to the label at all, the marker would be gone.
    Journey().txtIQ.Get()->SetText("as before");
    Open<GameOver>(DataOf(GameOverReason::BOMB_EXPLODED, GameMode::Mode9X9LevelBase));
    EXPECT_EQ(TextOf(Journey().txtIQ), "as before");
    EXPECT_EQ(TextOf(Journey().txtScore), "12,345");
    EXPECT_EQ(TextOf(Journey().txtBestScore), "20,000");
    EXPECT_EQ(TextOf(Journey().txtBestCombo), "X7");
    // The same screen is opened again with the other reason, so only the reason can account for
    // the changed label.
    Open<GameOver>(DataOf(GameOverReason::GRID_FILLED, GameMode::Mode9X9LevelBase));
    EXPECT_EQ(TextOf(Journey().txtIQ), iq);
}

TEST_F(RunEndGameOverTest, AForeignRecordKeepsWhatTheScreenHad) {
    Start(GameMode::Mode9X9LevelBase);
    // A plain UIGroupData is not a GameOver::Data, so the screen opens but takes nothing from it.
    // The scene runs in the level mode while the data still says Mode9x9Normal, which shows that
    // the mode is not filled in from the current run either.
    Open<GameOver>(std::make_shared<UIGroupData>());
    EXPECT_TRUE(Journey().IsOpen());
    EXPECT_EQ(Journey().data.Reason, GameOverReason::GRID_FILLED);
    EXPECT_EQ(Journey().data.GameMode, GameMode::Mode9x9Normal);
}

// One booking: the profile's values before, the run's points and level, and the profile's values
// after. NewMax tells whether level_max is expected in the journal.
struct BookingCase {
    std::string Name;
    int BestBefore, Points;
    int HighestBefore, InnerLevel;
    int BestAfter, HighestAfter;
    bool NewMax;
};

class RunEndGameOverBookingTest : public RunEndGameOverTest, public ::testing::WithParamInterface<BookingCase> {};

TEST_P(RunEndGameOverBookingTest, TheProfileKeepsTheHigherBestScoreAndLevelOfTheMode) {
    const BookingCase& c = GetParam();
    Start(GameMode::DailyPuzzle);
    Profile().SetBestScore(c.BestBefore, GameMode::DailyPuzzle);
    Profile().SetHighestLevelReached(c.HighestBefore, GameMode::DailyPuzzle);
    // A higher score under another mode, to catch a booking that reads or writes the wrong mode's
    // entry.
    Profile().SetBestScore(99999, GameMode::Mode9X9LevelBase);
    SetCounters(c.Points, 0, 0);
    levels->baseData.currentLvl = c.InnerLevel;
    // Called directly without opening the screen, so the journal holds nothing but the two
    // properties of the booking.
    Journey().SetGameData(GameOverReason::GRID_FILLED, GameMode::DailyPuzzle);
    EXPECT_EQ(Profile().GetBestScore(GameMode::DailyPuzzle), c.BestAfter);
    EXPECT_EQ(Profile().GetHighestLevelReached(GameMode::DailyPuzzle), c.HighestAfter);
    EXPECT_EQ(Profile().GetBestScore(GameMode::Mode9X9LevelBase), 99999) << "other modes keep theirs";
    std::vector<std::string> expected{"property last_level=" + std::to_string(c.InnerLevel)};
    // last_level is sent in each case, level_max only when the run's level beats the stored one: 4
    // over 2 sends it, 4 against 6 or against an equal 4 does not.
    if (c.NewMax) expected.push_back("property level_max=" + std::to_string(c.InnerLevel));
    EXPECT_EQ(Calls, expected);
}

INSTANTIATE_TEST_SUITE_P(RunEnd, RunEndGameOverBookingTest,
                         ::testing::Values(BookingCase{"NewBests", 500, 12345, 2, 4, 12345, 4, true},
                                           BookingCase{"BelowBoth", 20000, 12345, 6, 4, 20000, 6, false},
                                           BookingCase{"EqualBoth", 12345, 12345, 4, 4, 12345, 4, false}),
                         [](const auto& info) { return info.param.Name; });

struct HomeCase {
    std::string Name;
    GameMode Mode;
    bool AdsRemoved;
    std::string_view Destination;
};

class RunEndGameOverHomeTest : public RunEndGameOverTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(RunEndGameOverHomeTest, HomeLeavesForTheModesOwnSceneAfterTheInterstitial) {
    const HomeCase& c = GetParam();
    AdsRemoved = c.AdsRemoved;
    // The daily case starts in the level mode and becomes daily only through the data record, so
    // the destination has to follow the record's mode and not the running one.
    Start(c.Mode == GameMode::Mode9x9Normal ? GameMode::Mode9x9Normal : GameMode::Mode9X9LevelBase);
    Open<GameOver>(DataOf(GameOverReason::GRID_FILLED, c.Mode));
    Tap(Journey().GetGameObject(), "BtnHome");
    EXPECT_FALSE(Journey().IsOpen());
    EXPECT_TRUE(std::count(Crumbs.begin(), Crumbs.end(), "hide_ui: GameOver") == 1);
    if (!c.AdsRemoved) {
        // Two seconds without a scene change show that leaving hangs on the ad's close callback
        // and not on a timer. With ads removed there is no callback to wait for and this part is
        // skipped.
        driver.StepSeconds(2);
        EXPECT_EQ(ActiveScene(), NavigationController::GameplayScene);
        CloseInterstitial();
    }
    driver.StepSeconds(3);
    EXPECT_EQ(ActiveScene(), c.Destination);
}

INSTANTIATE_TEST_SUITE_P(
    RunEnd, RunEndGameOverHomeTest,
    ::testing::Values(HomeCase{"Classic", GameMode::Mode9x9Normal, false, NavigationController::MainScene},
                      HomeCase{"Journey", GameMode::Mode9X9LevelBase, false, NavigationController::LevelMapScene},
                      HomeCase{"DailyAdsRemoved", GameMode::DailyPuzzle, true, NavigationController::LevelMapScene}),
    [](const auto& info) { return info.param.Name; });

TEST_F(RunEndGameOverTest, ClassicHomeGoesHomeThenGivesTheOffersTheirChance) {
    Start(GameMode::Mode9x9Normal);
    Open<UIGameOverNormalMode>();
    Tap(Classic().GetGameObject(), "BtnHome");
    EXPECT_FALSE(Classic().IsOpen());
    CloseInterstitial();
    driver.StepSeconds(3);
    EXPECT_EQ(ActiveScene(), NavigationController::MainScene);
    EXPECT_TRUE(Called("Promotion"));
}

// Replay, on both end screens: after the interstitial the run is reset, a new
// one starts 0.1 s later and the screen goes.
class RunEndReplayTest : public RunEndGameOverTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RunEndReplayTest, ReplayResetsThenStartsANewRunInTheSameScene) {
    const bool classic = GetParam();
    Start(classic ? GameMode::Mode9x9Normal : GameMode::Mode9X9LevelBase);
    // The casts bring both screens to their common base, without which the conditional has no
    // single type.
    UIGroup& screen = classic ? static_cast<UIGroup&>(Classic()) : static_cast<UIGroup&>(Journey());
    if (classic)
        Open<UIGameOverNormalMode>();
    else
        Open<GameOver>(DataOf(GameOverReason::GRID_FILLED, GameMode::Mode9X9LevelBase));
    SetCounters(900, 900, 3);
    // Raised by hand as a marker; seeing it drop to false is how the test knows that the reset has
    // run.
    run->rescueDone = true;
    CountStarts();
    Crumbs.clear();

    Tap(screen.GetGameObject(), "BtnReplay");
    EXPECT_TRUE(screen.IsOpen()) << "the screen waits for the interstitial";
    EXPECT_TRUE(run->rescueDone);
    CloseInterstitial();
    EXPECT_FALSE(run->rescueDone) << "reset at once";
    EXPECT_EQ(started, 0);
    // Brackets the 0.1 s delay: at 0.05 s the new run must not have started, at 0.15 s it must
    // have, and exactly once.
    driver.StepSeconds(0.05);
    EXPECT_EQ(started, 0);
    driver.StepSeconds(0.1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(levels->baseData.TotalPoints(), 0);
    EXPECT_FALSE(screen.IsOpen());
    EXPECT_TRUE(Called("Promotion"));
    EXPECT_EQ(ActiveScene(), NavigationController::GameplayScene);
    // The classic screen goes by the plain deactivation, the other by its close.
    EXPECT_EQ(std::count(Crumbs.begin(), Crumbs.end(), "hide_ui: GameOver"), classic ? 0 : 1);
    EXPECT_EQ(std::count(Crumbs.begin(), Crumbs.end(), "hide_ui: UIGameOverNormalMode"), 0);
}

INSTANTIATE_TEST_SUITE_P(RunEnd, RunEndReplayTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Classic" : "Journey"; });

TEST_F(RunEndGameOverTest, ShareSendsEachScreensTextAndReportsTheSheetsAnswer) {
    Start(GameMode::Mode9x9Normal);
    // Neither screen needs to be open to share. The first sheet is answered before the second
    // share, because the fixture keeps one callback. The expected journal also pins a difference:
    // only the classic screen logs the tap.
    Classic().OnShareButtonPressed();
    ASSERT_TRUE(Shared);
    Shared(true);
    Journey().OnShareButtonPressed();
    Shared(false);
    EXPECT_EQ(Calls, (std::vector<std::string>{"share_button_tapped",
                                               "Share Let's play this wonderful quellin game #quellin",
                                               "share result=done",
                                               "Share Let's play this wonderful block puzzle game #tilvaro",
                                               "share result=notshared"}));
}

TEST_F(RunEndGameOverTest, ContinueOnlyBlocksInputForASecondAndTheRewardAddsGems) {
    Start(GameMode::Mode9X9LevelBase);
    Open<GameOver>(DataOf(GameOverReason::GRID_FILLED, GameMode::Mode9X9LevelBase));
    Journey().OnContinueButtonPressed();
    EXPECT_TRUE(Journey().IsOpen());
    // 0.9 s is still inside the blocked second, and 0.9 + 0.2 = 1.1 s is past it.
    driver.StepSeconds(0.9);
    EXPECT_FALSE(Corvend::InputManager::isTouchAvailable);
    driver.StepSeconds(0.2);
    EXPECT_TRUE(Corvend::InputManager::isTouchAvailable);

    Corvend::CurrencyManager& gems = *Corvend::CurrencyManager::Instance();
    // The balance is compared with its value before, so the test does not depend on what a new
    // profile starts with.
    const int before = gems.GetCurrentGemsBalance();
    Journey().rewardAmount = 35;
    Journey().ShowRewardAnimation();
    EXPECT_EQ(gems.GetCurrentGemsBalance(), before + 35);
}

} // namespace
} // namespace runend_tests
