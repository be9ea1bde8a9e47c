#include "HomeFixture.h"

#include "screens/home/UILevelNodeGroupWithAd.h"
#include "support/ScreenShot.h"

namespace home_tests {
namespace {

using Nav = NavigationController;

// The home screen and both layouts of the level map drawn headless at the
// reference size.
class HomeScreenshotTest : public HomeFixture {
protected:
    engine::PixelBuffer Draw() { return shot.Draw(driver.Runtime); }
    void Save(const std::string& name) { ASSERT_TRUE(shot.Save(name)); }
    // A pixel at canvas coordinates from the centre (y up).
    static engine::Rgba8 At(const engine::PixelBuffer& frame, engine::Vector2 offset) {
        return frame.At(static_cast<int>(540 + offset.x), static_cast<int>(959 - offset.y));
    }

    testing_support::ScreenShot shot;
};

TEST_F(HomeScreenshotTest, TheHomeScreenAndBothLayoutsOfTheLevelMap) {
    ASSERT_TRUE(shot.Ready());
    Record().SecuredData.JourneyLevel = 12;
    Record().CurrentBgID = "Background1";

    Go(Nav::MainScene);
    engine::PixelBuffer home = Draw();
    Save("home_main.png");
    // The journey button's green face and the classic button's blue one.
    const engine::Rgba8 journey = At(home, {200, HomeScenes::JourneyCentre.y - 60});
    const engine::Rgba8 classic = At(home, {200, HomeScenes::ClassicCentre.y - 50});
    EXPECT_GT(journey.g, journey.b);
    EXPECT_GT(classic.b, classic.r);

    Go(Nav::LevelMapScene);
    ASSERT_TRUE(static_cast<bool>(AdFailed));
    AdFailed();
    driver.Step();
    Draw();
    Save("home_level_map_with_ad.png");

    ImmersiveDisabled = true;
    Go(Nav::LevelMapScene);
    Draw();
    Save("home_level_map_without_ad.png");

    // The end of the table, where later nodes are not built yet.
    Record().SecuredData.JourneyLevel = TableSize - 1;
    Go(Nav::LevelMapScene);
    Draw();
    Save("home_level_map_end.png");

    // Today's puzzle won: the button waits with its countdown.
    driver.Clock.SetUtc(DateTime::FromParts(2026, 12, 27, 18, 30, 0).ToTimePoint());
    DailyPuzzleDataManager& daily = DailyPuzzleDataManager::Instance();
    daily.RefreshData(true);
    daily.Data->IsCompleted = true;
    Go(Nav::MainScene);
    Draw();
    Save("home_main_daily_won.png");
}

} // namespace
} // namespace home_tests
