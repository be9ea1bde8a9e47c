#include "screens/runend/RunEndFixture.h"

#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SoftwareRenderer.h"
#include "screens/runend/GameOver.h"
#include "screens/runend/PauseGame.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/UIGameOverNormalMode.h"
#include "screens/runend/UIWin.h"
#include "screens/runend/UIWinWithAd.h"
#include "shell/localization/LocalizationManager.h"

#include <cstdlib>
#include <filesystem>

namespace runend_tests {
namespace {

int Luma(engine::Rgba8 p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }

// Each closing screen over a run in progress, drawn headless at half the
// reference size; TILVARO_SHOTS_DIR keeps a copy for a person to look at.
class RunEndScreenshotTest : public RunEndFixture {
protected:
    static constexpr int Width = 540, Height = 960;

    void SetUp() override {
        ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    }
    void StartRun(GameMode mode) {
        Start(mode);
        Corvend::LocalizationManager::Instance();
        driver.StepSeconds(0.3);
        SetCounters(12345, 20480, 7);
        levels->baseData.currentLvl = 3;
    }
    engine::PixelBuffer Shoot(const std::string& name) {
        sceneRenderer.Render(driver.Runtime, renderer, engine::Color::Black());
        engine::PixelBuffer frame = renderer.ReadPixels();
        const std::filesystem::path png = folder / name;
        EXPECT_TRUE(renderer.SavePng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
        if (const char* shots = std::getenv("TILVARO_SHOTS_DIR")) {
            std::error_code ignored;
            std::filesystem::create_directories(shots, ignored);
            std::filesystem::copy_file(png, std::filesystem::path(shots) / png.filename(),
                                       std::filesystem::copy_options::overwrite_existing, ignored);
        }
        return frame;
    }
    // A pixel by reference coordinates (1080 x 1920, y-up).
    static engine::Rgba8 At(const engine::PixelBuffer& frame, float x, float y) {
        return frame.At(static_cast<int>(x / 2), Height - 1 - static_cast<int>(y / 2));
    }
    // The light panel covers the middle; the dimmed run shows at the edges.
    static void ExpectPanelOverDimmedRun(const engine::PixelBuffer& frame) {
        EXPECT_GT(Luma(At(frame, 540 - 370, 960)), 150) << "a light panel";
        EXPECT_LT(Luma(At(frame, 10, 10)), 120) << "the run behind is dimmed";
    }

    engine::SdlContext sdl;
    engine::SoftwareRenderer renderer{Width, Height};
    engine::SceneRenderer sceneRenderer;
};

TEST_F(RunEndScreenshotTest, WinScreenWithTheLoyaltyMeter) {
    StartRun(GameMode::Mode9X9LevelBase);
    Meter = RunEndServices::LoyaltyMeter{true, false, false, 10};
    TilvaroUserData::Instance().SecuredData.JourneyLevel = 7;
    Open<UIWin>();
    driver.StepSeconds(1.2);
    ExpectPanelOverDimmedRun(Shoot("runend_win.png"));
}

TEST_F(RunEndScreenshotTest, WinScreenWithTheAdPlacementAndNextButton) {
    StartRun(GameMode::Mode9X9LevelBase);
    Open<UIWinWithAd>();
    AdFailed();
    driver.StepSeconds(0.5);
    ASSERT_TRUE(Screens.WinWithAd->nextButton.Get()->GetGameObject().ActiveSelf());
    ExpectPanelOverDimmedRun(Shoot("runend_win_with_ad.png"));
}

TEST_F(RunEndScreenshotTest, ClassicGameOver) {
    StartRun(GameMode::Mode9x9Normal);
    run->OnGameOver();
    driver.StepSeconds(0.5);
    ExpectPanelOverDimmedRun(Shoot("runend_classic_game_over.png"));
}

TEST_F(RunEndScreenshotTest, RescueOffer) {
    StartRun(GameMode::Mode9X9LevelBase);
    TilvaroUserData::Instance().SecuredData.SkipAdTickets = 4;
    TilvaroUserData::Instance().SecuredData.Coin = 250;
    RunServices::IsDisableAds = [] { return true; };
    run->TryRescueGame(GameOverReason::GRID_FILLED);
    driver.StepSeconds(GamePlayUI::RescueReasonSeconds + 1.3);
    ASSERT_TRUE(Screens.Rescue->IsOpen());
    ExpectPanelOverDimmedRun(Shoot("runend_rescue.png"));
}

TEST_F(RunEndScreenshotTest, JourneyGameOver) {
    StartRun(GameMode::Mode9X9LevelBase);
    run->OnGameOver();
    driver.StepSeconds(0.5);
    ASSERT_TRUE(Screens.GameOverScreen->IsOpen());
    ExpectPanelOverDimmedRun(Shoot("runend_journey_game_over.png"));
}

TEST_F(RunEndScreenshotTest, PauseScreen) {
    StartRun(GameMode::Mode9X9LevelBase);
    run->OnPauseButtonPressed();
    driver.StepSeconds(0.5);
    ASSERT_TRUE(Screens.Pause->IsOpen());
    ExpectPanelOverDimmedRun(Shoot("runend_pause.png"));
}

} // namespace
} // namespace runend_tests
