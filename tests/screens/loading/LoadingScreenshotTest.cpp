#include "LoadingFixture.h"

#include "engine/ui/Slider.h"
#include "support/ScreenShot.h"

#include <cstdlib>

namespace {

using loading_tests::LoadingFixture;

// The splash and the loading screen drawn headless at the reference size.
class LoadingScreenshotTest : public LoadingFixture {
protected:
    engine::PixelBuffer Draw() { return shot.Draw(driver.Runtime); }
    void Save(const std::string& name) { ASSERT_TRUE(shot.Save(name)); }
    static bool Near(engine::Rgba8 a, engine::Rgba8 b) {
        return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
    }
    // A pixel at canvas coordinates (y up, 1080 x 1920).
    static engine::Rgba8 At(const engine::PixelBuffer& frame, int x, int y) { return frame.At(x, 1919 - y); }

    testing_support::ScreenShot shot;
};

TEST_F(LoadingScreenshotTest, TheSplashThenTheLoadingScreenWithItsBarAndThenTheContinueButton) {
    ASSERT_TRUE(shot.Ready());
    remote->Script.Next("FetchAsync", sdk::FakeScript::Answer::NoAnswer());
    inGameAds->Script.Next("LoadAd", sdk::FakeScript::Answer::LateSuccess());
    Launch();
    driver.StepSeconds(1);
    engine::PixelBuffer splash = Draw();
    Save("loading_splash.png");
    EXPECT_TRUE(Near(At(splash, 40, 40), engine::Rgba8{0x12, 0x16, 0x33, 255})) << "the splash covers the screen";

    PassSplash();
    StepToStep(5);
    driver.StepSeconds(2.5);
    engine::PixelBuffer loading = Draw();
    Save("loading_screen.png");
    const float shown = controller->LoadingBar->Value();
    ASSERT_GT(shown, 0.3f);
    ASSERT_LT(shown, 0.7f);
    // The bar's fill runs from x = 130 to 950 at y = 280: filled before the value, the track after it.
    const int filledX = 150, emptyX = 130 + static_cast<int>(820 * shown) + 60;
    EXPECT_FALSE(Near(At(loading, filledX, 280), At(loading, emptyX, 280))) << "fill and track differ";

    StepToFinalPhase();
    inGameAds->Script.DeliverLate();
    ASSERT_TRUE(StepUntil([this] { return ContinueShown(); }, 3));
    driver.StepSeconds(0.3);
    Draw();
    Save("loading_continue.png");
}

} // namespace
