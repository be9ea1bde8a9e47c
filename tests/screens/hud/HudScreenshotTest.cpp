#include "HudFixture.h"

#include "offers/ui/LocalMistplayMeterView.h"
#include "sdk/ads/LocalAudioAds.h"
#include "sdk/core/SdkRegistry.h"
#include "sdk/offers/LocalMistplay.h"
#include "shell/pool/WowTextWithScore.h"
#include "shop/OdeeoAdButton.h"
#include "shop/OdeeoIntergration.h"
#include "support/ScreenShot.h"

#include <gtest/gtest.h>

namespace hud_tests {
namespace {

constexpr int Width = 1080, Height = 1920;

// The classic play scene with its HUD, drawn headless at the reference size.
class HudScreenshotTest : public HudFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(shot.Ready());
        Start(GameMode::Mode9x9Normal);
    }

    engine::PixelBuffer Draw(const std::string& name) { return shot.Shoot(driver.Runtime, name); }
    // A pixel at a world point (screen pixels, y-up).
    static engine::Rgba8 At(const engine::PixelBuffer& frame, engine::Vector3 world) {
        return frame.At(static_cast<int>(world.x), Height - 1 - static_cast<int>(world.y));
    }
    static int Luma(engine::Rgba8 p) { return testing_support::ScreenShot::Luma(p); }

    // A classic run some way in: inner level 4, most of the way to the next, three gems waiting.
    void MidRun() {
        LevelupSystemHooks::CallShowBestScore(12840);
        LevelupSystemHooks::CallShowInnerLevel(4, false);
        LevelupSystemHooks::CallShowProgress(0.62f);
        LevelupSystemHooks::CallShowScore(3560);
        std::vector<LevelupSystem::GemData> gems(3);
        gems[0].gemId = BlockID::Sapphire;
        gems[1].gemId = BlockID::Gold;
        gems[2].gemId = BlockID::Diamond;
        hud->CreateNewGems(gems);
        driver.StepSeconds(1);
    }

    testing_support::ScreenShot shot{Width, Height};
};

TEST_F(HudScreenshotTest, ClassicHud) {
    MidRun();
    const engine::PixelBuffer frame = Draw("hud_classic.png");
    EXPECT_EQ(Normal().txtScore->GetText(), "3560");
    // The score's digits are drawn light on the dark band above the board.
    const engine::Vector3 score = Normal().txtScore->GetTransform().Position();
    int light = 0;
    for (int dx = -120; dx <= 120; dx += 4)
        if (Luma(At(frame, {score.x + static_cast<float>(dx), score.y, 0})) > 200) ++light;
    EXPECT_GT(light, 5);
}

TEST_F(HudScreenshotTest, ClassicHudWithGameOverPanel) {
    MidRun();
    const engine::PixelBuffer before = Draw("hud_classic_before_game_over.png");
    RunScreens::CallShowPnlGameOver(true);
    driver.Step();
    const engine::PixelBuffer frame = Draw("hud_classic_game_over.png");
    // The panel covers the offered shapes; the row of boosters above it stays free.
    const engine::Vector3 panel = parts.GameOverPanel->GetTransform().Position();
    EXPECT_NE(At(frame, panel).r, At(before, panel).r);
    EXPECT_FALSE(Active(parts.NormalPanel));
}

TEST_F(HudScreenshotTest, ClassicPraise) {
    MidRun();
    hud->OnEvent("ON_BEGIN_PLACING_BLOCK", Layout(0.3f, 0.6f));
    hud->ShowPointScoreEffect(360, 0, 2, 3);
    hud->ShowSmallPointScoreEffect(40, Layout(-1.2f, -1.4f));
    driver.StepSeconds(0.55);
    Draw("hud_classic_praise.png");
    auto* praise = ShowingOne<WowTextWithScore>("WowTextWithScore");
    ASSERT_NE(praise, nullptr);
    EXPECT_EQ(praise->textScore->GetText(), "+ 360 pts");
}

TEST_F(HudScreenshotTest, ClassicFullBoard) {
    MidRun();
    hud->OnEvent("ON_BEGIN_PLACING_BLOCK", Layout(-0.6f, 1.6f));
    hud->ShowPointScoreEffect(420, 500, 1, 2);
    driver.StepSeconds(0.6);
    Draw("hud_classic_full_board.png");
    EXPECT_EQ(Showing("ClearAllGridEffect").size(), 1u);
}

TEST_F(HudScreenshotTest, JourneyComboFeedback) {
    LevelDesign::PuzzleData puzzle;
    puzzle.Id = 93;
    puzzle.Mode = LevelDesign::LevelMode::Score;
    puzzle.ScoreModeConfig.emplace().Score = 1500;
    const LevelDesign::LevelData level{8, puzzle.Id, 1};
    play.Goals->SetLevelRequirements(GameMode::Mode9X9LevelBase, level, puzzle, std::nullopt);
    RunScreens::CallShowUI(GameMode::Mode9X9LevelBase, level, puzzle, nullptr);
    LevelupSystemHooks::CallShowScore(420);
    hud->OnEvent("ON_BEGIN_PLACING_BLOCK", Layout(1.8f, 0.4f));
    hud->ShowPointScoreEffect(200, 0, 4, 2);
    driver.StepSeconds(0.35);
    Draw("hud_journey_combo.png");
    EXPECT_EQ(Showing("ComboEffect").size(), 1u);
}

// The local audio ad's icon in its slot and the local loyalty meter's sticker,
// over a classic run at both sizes: neither may cover the score or the board's edge.
TEST_F(HudScreenshotTest, AudioAdIconAndLoyaltyMeterOverTheRun) {
    auto audio = std::make_shared<sdk::LocalAudioAds>();
    sdk::SdkRegistry::Install(audio);
    auto meter = std::make_shared<sdk::LocalMistplay>(true);
    sdk::SdkRegistry::Install(meter);
    sdk::LocalMistplay::Presenter = &LocalMistplayMeterView::Present;
    driver.Runtime.Scenes().ActiveScene()->CreateObject("Odeeo").AddComponent<OdeeoIntergration>();
    meter->LaunchAsync();
    MidRun();
    ASSERT_TRUE(parts.AudioAdIcon->IsLinked());
    ASSERT_TRUE(OdeeoIntergration::Instance()->ShowIconAd());
    meter->Show();
    driver.Step(2);
    ASSERT_NE(audio->Icon("quellin_audio_icon"), nullptr);
    ASSERT_TRUE(meter->Current().MeterShown);
    Draw("hud_audio_icon_meter_1080.png");
    testing_support::ScreenShot small(540, 960);
    ASSERT_TRUE(small.Ready());
    small.Shoot(driver.Runtime, "hud_audio_icon_meter_540.png");
    sdk::LocalMistplay::Presenter = nullptr;
    sdk::SdkRegistry::ResetAll();
}

} // namespace
} // namespace hud_tests
