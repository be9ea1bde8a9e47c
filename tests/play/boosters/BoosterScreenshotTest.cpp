#include "BoosterFixture.h"

#include "support/ScreenShot.h"

namespace booster_tests {
namespace {

// The play screen drawn headless at the reference size.
class BoosterScreenshotTest : public BoosterFixture {
protected:
    engine::PixelBuffer Draw() { return shot.Draw(driver.Runtime); }
    void Save(const std::string& name) { ASSERT_TRUE(shot.Save(name)); }

    testing_support::ScreenShot shot;
};

TEST_F(BoosterScreenshotTest, PlayScreenWithTheBoosterRowAndTheHammerOverlay) {
    ASSERT_TRUE(shot.Ready());
    SetStock(SkillButtonID::UNDO, 2);
    SetStock(SkillButtonID::ROTATE, 5);
    SetStock(SkillButtonID::BREAK, 1);
    Start(GameMode::Mode9x9Normal);
    Place("O2", 3, 3);
    Place("I3", 7, 1);
    driver.StepSeconds(1);
    Draw();
    Save("boosters_row.png");

    Button(SkillButtonID::BREAK).OnButtonPressed();
    driver.StepSeconds(0.2);
    ASSERT_TRUE(boosters.Hammer->IsShown());
    Draw();
    Save("boosters_hammer.png");
    // The tap targets sit on the filled cells and on nothing else.
    int shown = 0;
    for (const auto& handle : boosters.Hammer->breakButtons) shown += handle->GetGameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, FilledCount());
}

} // namespace
} // namespace booster_tests
