/*
 * Draws the closing and pause screens over a running game and checks that each picture shows a
 * light panel above a dimmed run. Each test starts a run with fixed counters, opens its screen by
 * the game's own path or directly, and steps until the moving parts have settled.
 * ExpectPanelOverDimmedRun then takes the shot and judges it by a point known to lie on the bare
 * panel.
 */
#include "screens/runend/RunEndFixture.h"

#include "screens/runend/GameOver.h"
#include "screens/runend/PauseGame.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/UIGameOverNormalMode.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "shell/localization/LocalizationManager.h"
#include "support/ScreenShot.h"

namespace runend_tests {
namespace {

// Each closing screen over a run in progress, drawn headless at half the reference size.
class RunEndScreenshotTest : public RunEndFixture {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so nothing is drawn
    // without a working renderer.
    void SetUp() override { ASSERT_TRUE(shot.Ready()); }
    void StartRun(GameMode mode) {
        Start(mode);
        Corvend::LocalizationManager::Instance();
        driver.StepSeconds(0.3);
        SetCounters(12345, 20480, 7);
        levels->baseData.currentLvl = 3;
    }
    // The light panel covers the middle (`onPanel` is clear of its texts); the dimmed run shows at the edges.
    void ExpectPanelOverDimmedRun(const std::string& name, engine::Vector2 onPanel = {540 - 370, 960}) {
        EXPECT_TRUE(shot.PanelOverDimmed(shot.Shoot(driver.Runtime, name), onPanel));
    }

    // Half of 1080 by 1920. The panel points are written in the full size, as offsets from its
    // centre column at 540.
    testing_support::ScreenShot shot{540, 960};
};

TEST_F(RunEndScreenshotTest, WinScreenWithTheLoyaltyMeter) {
    StartRun(GameMode::Mode9X9LevelBase);
    // With the meter's active level at 10 and the journey at level 7, the bar moves from 0.5 to
    // 0.6. It has stopped by the time of the shot at 1.2 s.
    Meter = RunEndServices::LoyaltyMeter{true, false, false, 10};
    TilvaroUserData::Instance().SecuredData.JourneyLevel = 7;
    Open<UIWin>();
    driver.StepSeconds(1.2);
    ExpectPanelOverDimmedRun("runend_win.png");
}

TEST_F(RunEndScreenshotTest, WinScreenWithTheAdPlacementAndNextButton) {
    StartRun(GameMode::Mode9X9LevelBase);
    Open<UIWinWithAd>();
    // A failed ad brings the Next button almost at once. Without any answer it would take 2.5 s
    // and be missing from the picture.
    AdFailed();
    driver.StepSeconds(0.5);
    ASSERT_TRUE(Screens.WinWithAd->nextButton.Get()->GetGameObject().ActiveSelf());
    // Left of the stat boxes.
    ExpectPanelOverDimmedRun("runend_win_with_ad.png", {540 - 420, 960});
}

TEST_F(RunEndScreenshotTest, ClassicGameOver) {
    StartRun(GameMode::Mode9x9Normal);
    // Ends the run directly, so no rescue offer comes in between.
    run->OnGameOver();
    driver.StepSeconds(0.5);
    ExpectPanelOverDimmedRun("runend_classic_game_over.png");
}

TEST_F(RunEndScreenshotTest, RescueOffer) {
    StartRun(GameMode::Mode9X9LevelBase);
    TilvaroUserData::Instance().SecuredData.SkipAdTickets = 4;
    TilvaroUserData::Instance().SecuredData.Coin = 250;
    // This fixture does not set the hook in its SetUp, so it is replaced here to get the plain
    // offer.
    RunServices::IsDisableAds = [] { return true; };
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    // About 1.3 s into the 5 s countdown, so the offer is still open when the picture is taken.
    driver.StepSeconds(GamePlayUI::RescueReasonSeconds + 1.3);
    ASSERT_TRUE(Screens.Rescue->IsOpen());
    ExpectPanelOverDimmedRun("runend_rescue.png");
}

TEST_F(RunEndScreenshotTest, JourneyGameOver) {
    StartRun(GameMode::Mode9X9LevelBase);
    run->OnGameOver();
    driver.StepSeconds(0.5);
    ASSERT_TRUE(Screens.GameOverScreen->IsOpen());
    ExpectPanelOverDimmedRun("runend_journey_game_over.png");
}

TEST_F(RunEndScreenshotTest, PauseScreen) {
    StartRun(GameMode::Mode9X9LevelBase);
    run->OnPauseButtonPressed();
    driver.StepSeconds(0.5);
    ASSERT_TRUE(Screens.Pause->IsOpen());
    ExpectPanelOverDimmedRun("runend_pause.png");
}

} // namespace
} // namespace runend_tests
