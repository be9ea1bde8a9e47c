#include "PlaySession.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "play/boosters/SkillButton.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeContainer.h"
#include "screens/runend/PauseGame.h"
#include "support/ScreenShot.h"

namespace scenario {
namespace {

using testing_support::PointerDriver;
using testing_support::ScreenShot;

// The game in a window wider than a phone: the whole layout fits inside, the
// scene's picture fills the sides, and every tap lands where it is aimed.
class WindowScenarioTest : public PlaySession {
protected:
    WindowScenarioTest() { Window = {1920, 1080}; }

    // The object's rect lies inside the window.
    ::testing::AssertionResult InWindow(const engine::GameObject& object) {
        engine::Vector2 corners[4];
        object.GetTransform().WorldCorners(corners);
        for (const engine::Vector2& c : corners)
            if (c.x < -0.5f || c.y < -0.5f || c.x > Window.x + 0.5f || c.y > Window.y + 0.5f)
                return ::testing::AssertionFailure() << object.Name() << " reaches (" << c.x << ", " << c.y << ")";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(WindowScenarioTest, AWideWindowShowsTheWholePlayScreenAndTakesItsTaps) {
    ASSERT_NO_FATAL_FAILURE(LaunchToHome());
    ASSERT_NO_FATAL_FAILURE(PlayClassic());

    // The top of the HUD, the board, the boosters and the row of shapes are all in sight.
    for (const char* name : {"BtnPause", "Board", "SkillButtons", "BlockShapes"}) {
        engine::GameObject* object = Named(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(InWindow(*object));
    }
    for (ShapeContainer* slot : tray->allShapeContainers) EXPECT_TRUE(InWindow(slot->GetGameObject()));

    // Moves are dragged and dropped in the window's pixels.
    for (int move = 0; move < 3; ++move) {
        const std::optional<Placement> pick = Greedy();
        ASSERT_TRUE(pick.has_value());
        Drop(*pick);
        EXPECT_TRUE(Landed(*pick)) << Grid();
        StepSeconds(1.1);
    }
    ASSERT_TRUE(TapNamed("BtnPause"));
    EXPECT_NE(Open<PauseGame>(), nullptr);
    StepSeconds(0.5);

    // Beside the layout the scene's picture shows, not the bare window.
    const engine::Rgba8 side = PixelAt({40, Window.y / 2});
    EXPECT_GT(ScreenShot::Distance(side, engine::Rgba8{0x1B, 0x24, 0x40, 0xFF}), 20);
    Shoot("window_wide_pause");
}

} // namespace
} // namespace scenario
