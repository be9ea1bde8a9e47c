#include "shell/ui/ShellUiFixture.h"

#include "engine/scene/GameObject.h"
#include "shell/navigation/GameScenes.h"
#include "shell/navigation/NavigationController.h"
#include "shell/popups/UINotifyPopup.h"
#include "shell/popups/UIShowRewards.h"
#include "shell/popups/UIToastMessage.h"
#include "support/ScreenShot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace shell_ui_tests {
namespace {

using testing_support::ScreenShot;
constexpr auto Luma = ScreenShot::Luma;
constexpr auto Distance = ScreenShot::Distance;

// The home scene as the game loads it, drawn headless at half the reference size.
class NotifyPopupScreenshotTest : public ShellUiFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(shot.Ready());
        GameScenes::Register(driver.Runtime);
        driver.Runtime.Scenes().LoadScene(std::string(NavigationController::MainScene));
        driver.Step();
    }
    void Save(const std::string& name) { ASSERT_TRUE(shot.Save(name)); }
    engine::PixelBuffer Draw() { return shot.Draw(driver.Runtime); }
    // A pixel by reference coordinates (1080 x 1920, y-up).
    engine::Rgba8 At(const engine::PixelBuffer& frame, float x, float y) const { return shot.At(frame, {x, y}); }

    ScreenShot shot{540, 960};
};

TEST_F(NotifyPopupScreenshotTest, NoticeOverTheHomeScene) {
    engine::PixelBuffer before = Draw();

    auto notice = std::make_shared<UINotifyPopup::Data>();
    notice->Text = "Welcome back! Your progress has been saved.";
    UIManager::Instance()->ShowUIGroupOverlay<UINotifyPopup>(notice);
    driver.StepSeconds(0.6);
    engine::PixelBuffer after = Draw();

    Save("notice_over_main.png");

    // Outside the panel the scene is dimmed to about 40 %.
    for (engine::Vector2 p : {engine::Vector2{40, 40}, engine::Vector2{1040, 1880}, engine::Vector2{540, 200}}) {
        int was = Luma(At(before, p.x, p.y)), now = Luma(At(after, p.x, p.y));
        EXPECT_NEAR(now, was * 0.4, 12) << "at " << p.x << ", " << p.y;
    }
    // The panel (860 x 580, centred) covers the middle; its margin is one flat colour.
    engine::Rgba8 margin = At(after, 540 - 400, 960);
    EXPECT_GT(Luma(margin), 150) << "a light panel";
    EXPECT_LT(Distance(margin, At(after, 540 + 400, 960)), 12);
    // The message is drawn in ink on the panel, inside its text box.
    int ink = 0;
    for (float y = 960 + 70 - 150; y < 960 + 70 + 150; y += 2)
        for (float x = 540 - 370; x < 540 + 370; x += 2) ink += Distance(At(after, x, y), margin) > 200 ? 1 : 0;
    EXPECT_GT(ink, 200);
    // The green button sits below the text.
    engine::Rgba8 button = At(after, 540 - 150, 960 - 180);
    EXPECT_GT(button.g, button.r + 30);
}

TEST_F(NotifyPopupScreenshotTest, RewardsAndToastOverTheHomeScene) {
    using Design::ItemId;
    auto rewards = std::make_shared<UIShowRewards::Data>();
    rewards->Items = {{ItemId::Coin, 500},         {ItemId::BoosterUndo, 2},  {ItemId::BoosterReroll, 2},
                      {ItemId::BoosterBreak, 1},   {ItemId::SkipAdTicket, 3}, {ItemId::Heart, 5},
                      {ItemId::NoAds, 1}};
    UIManager::Instance()->ShowUIGroupOverlay<UIShowRewards>(rewards);
    auto toast = std::make_shared<UIToastMessage::Data>();
    toast->Message = "Rewards added to your inventory";
    UIManager::Instance()->ShowUIGroupOverlay<UIToastMessage>(toast);
    driver.StepSeconds(0.4); // both shown, the toast not yet fading
    engine::PixelBuffer frame = Draw();
    Save("rewards_toast_over_main.png");

    engine::Rgba8 panel = At(frame, 540 - 420, 960);
    EXPECT_GT(Luma(panel), 150);
    // Every cell of the three rows draws its picture over the panel: 3, 3 and 1 cells, centred.
    const float rowY[] = {960 + 70 + 250, 960 + 70, 960 + 70 - 250};
    const int cells[] = {3, 3, 1};
    for (int row = 0; row < 3; ++row)
        for (int cell = 0; cell < cells[row]; ++cell) {
            float x = 540 + (cell - (cells[row] - 1) / 2.f) * 260;
            int drawn = 0;
            for (float dy = -40; dy <= 100; dy += 4)
                for (float dx = -70; dx <= 70; dx += 4)
                    drawn += Distance(At(frame, x + dx, rowY[row] + dy), panel) > 60;
            EXPECT_GT(drawn, 100) << "row " << row << ", cell " << cell;
        }
    // The toast's dark bar with its white text sits above the popups near the bottom.
    engine::Rgba8 bar = At(frame, 540 - 400, 960 - 700);
    EXPECT_LT(Luma(bar), 60);
    int lit = 0;
    for (float x = 540 - 380; x < 540 + 380; x += 2) lit += Luma(At(frame, x, 960 - 700)) > 200;
    EXPECT_GT(lit, 20);
}

} // namespace
} // namespace shell_ui_tests
