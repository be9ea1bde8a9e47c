/*
 * Opens the pause screen over a live run and checks what resuming, closing, restarting and going
 * home do to the run, the ads and the active scene. Pause and start events are written into the
 * fixture's Calls log beside its ad entries, so one vector comparison proves both what happened
 * and in which order. Interstitials stay open until a test calls CloseInterstitial, which lets the
 * tests look at the state before and after the ad.
 */
#include "screens/runend/RunEndFixture.h"

#include "screens/runend/PauseGame.h"

namespace runend_tests {
namespace {

class RunEndPauseTest : public RunEndFixture {
protected:
    void StartPaused(GameMode mode) {
        Start(mode);
        // The listeners join after Start, so nothing raised while the run is set up reaches the
        // log: a "started" entry means a restart.
        GamePlayUI::OnGamePausedEvent.Add([this](GameMode, bool paused) { Calls.push_back(paused ? "paused" : "resumed"); });
        GamePlayUI::OnGameStartedEvent.Add([this](GameMode) { Calls.push_back("started"); });
        run->OnPauseButtonPressed();
        driver.StepSeconds(0.3);
    }
    PauseGame& Pause() { return *Screens.Pause; }
};

TEST_F(RunEndPauseTest, TheHudsPauseButtonOpensThePauseScreenAndPausesTheRun) {
    StartPaused(GameMode::Mode9x9Normal);
    EXPECT_TRUE(Pause().IsOpen());
    EXPECT_EQ(Calls, std::vector<std::string>{"paused"});
}

struct CloseCase {
    std::string Name;
    std::string Button;
    bool AdsRemoved;
    bool Interstitial;
};

class RunEndPauseCloseTest : public RunEndPauseTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RunEndPauseCloseTest, ResumeAndCloseGoBackToTheRun) {
    const CloseCase& c = GetParam();
    AdsRemoved = c.AdsRemoved;
    StartPaused(GameMode::Mode9X9LevelBase);
    // Drops the "paused" entry from StartPaused, so the expected list holds only what the button
    // causes.
    Calls.clear();
    Tap(Pause().GetGameObject(), c.Button);
    EXPECT_FALSE(Pause().IsOpen());
    std::vector<std::string> expected{"resumed"};
    // The run resumes before the interstitial is asked for. The close button skips the ad even
    // when ads are not removed.
    if (c.Interstitial) expected.push_back("Interstitial");
    EXPECT_EQ(Calls, expected);
    if (c.Interstitial) CloseInterstitial();
    EXPECT_EQ(ActiveScene(), NavigationController::GameplayScene);
}

INSTANTIATE_TEST_SUITE_P(RunEnd, RunEndPauseCloseTest,
                         ::testing::Values(CloseCase{"Resume", "BtnResume", false, true},
                                           CloseCase{"ResumeAdsRemoved", "BtnResume", true, false},
                                           CloseCase{"Close", "BtnClose", false, false}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(RunEndPauseTest, RestartWaitsForTheInterstitialThenRestartsTheRun) {
    StartPaused(GameMode::Mode9x9Normal);
    // The score must be non-zero here, or the zero total at the end would not prove that the
    // restart reset it.
    SetCounters(800, 800, 2);
    Calls.clear();
    Tap(Pause().GetGameObject(), "BtnRestart");
    // The tap alone only requests the ad. The old run stays paused behind the open screen until
    // the ad closes.
    EXPECT_EQ(Calls, std::vector<std::string>{"Interstitial"});
    EXPECT_TRUE(Pause().IsOpen());
    CloseInterstitial();
    EXPECT_EQ(Calls, (std::vector<std::string>{"Interstitial", "started", "resumed"}));
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_EQ(levels->baseData.TotalPoints(), 0);
}

TEST_F(RunEndPauseTest, ARestartWhoseGateIsClosedWhenTheAdEndsDoesNothing) {
    StartPaused(GameMode::Mode9x9Normal);
    Calls.clear();
    // The touch gate is still open for the press, so the ad is requested. Shutting it afterwards
    // means the refusal must come from a second check, made when the ad ends.
    Pause().OnRestartButtonPressed();
    Corvend::InputManager::isTouchAvailable = false;
    CloseInterstitial();
    EXPECT_TRUE(Pause().IsOpen());
    EXPECT_EQ(Calls, std::vector<std::string>{"Interstitial"});
}

struct HomeCase {
    std::string Name;
    GameMode Mode;
    std::string_view Destination;
};

class RunEndPauseHomeTest : public RunEndPauseTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(RunEndPauseHomeTest, HomeLeavesAJourneyForTheMapAndClassicForHome) {
    const HomeCase& c = GetParam();
    StartPaused(c.Mode);
    Tap(Pause().GetGameObject(), "BtnHome");
    // The pause screen goes with the tap itself, while the scene is checked after the ad has
    // closed and three seconds have passed.
    EXPECT_FALSE(Pause().IsOpen());
    CloseInterstitial();
    driver.StepSeconds(3);
    EXPECT_EQ(ActiveScene(), c.Destination);
}

INSTANTIATE_TEST_SUITE_P(
    RunEnd, RunEndPauseHomeTest,
    ::testing::Values(HomeCase{"Journey", GameMode::Mode9X9LevelBase, NavigationController::LevelMapScene},
                      HomeCase{"Daily", GameMode::DailyPuzzle, NavigationController::LevelMapScene},
                      HomeCase{"Classic", GameMode::Mode9x9Normal, NavigationController::MainScene}),
    [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace runend_tests
