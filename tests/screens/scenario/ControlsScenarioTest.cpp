#include "PlaySession.h"

#include "engine/input/Input.h"
#include "play/boosters/SkillButton.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/BlockTile.h"
#include "play/shapes/ShapeContainer.h"
#include "screens/runend/PauseGame.h"
#include "screens/runend/RescueGame.h"
#include "screens/runend/UIRescueGameWithAd.h"
#include "screens/settings/UISettings.h"
#include "support/ScreenShot.h"

namespace scenario {
namespace {

using testing_support::PointerDriver;
using testing_support::ScreenShot;

// How the game answers the player's hands: a pressed button shows it, a shape
// picked up rides above everything, and Escape works as the phone's back button.
class ControlsScenarioTest : public PlaySession {
protected:
    void StartClassic() {
        ASSERT_NO_FATAL_FAILURE(LaunchToHome());
        ASSERT_NO_FATAL_FAILURE(PlayClassic());
    }
    void Back() {
        Pointer().Input().PressBack();
        Step(2);
        StepSeconds(0.6);
    }
};

TEST_F(ControlsScenarioTest, AButtonHeldDownShowsItIsPressedAndComesBackOnRelease) {
    ASSERT_NO_FATAL_FAILURE(LaunchToHome());
    StepSeconds(1);
    engine::GameObject* classic = ButtonLabelled("CLASSIC");
    ASSERT_NE(classic, nullptr);
    // A point of the button's face, clear of its caption.
    const engine::Vector2 centre = PointerDriver::CentreOf(*classic);
    const engine::Vector2 face{centre.x + 250, centre.y - 40};
    const int resting = ScreenShot::Luma(PixelAt(face));

    // From the frame the finger lands, not after a fade: a quick tap must show.
    Pointer().DownAt(centre);
    EXPECT_LT(ScreenShot::Luma(PixelAt(face)), resting - 20) << "held down, the button darkens at once";
    StepSeconds(0.2);
    EXPECT_LT(ScreenShot::Luma(PixelAt(face)), resting - 20) << "and stays dark while held";
    // Slid off before letting go, it is no longer pressed and nothing happens.
    Pointer().MoveAt({centre.x, centre.y + 400});
    StepSeconds(0.2);
    EXPECT_NEAR(ScreenShot::Luma(PixelAt(face)), resting, 3);
    Pointer().UpAt({centre.x, centre.y + 400});
    StepSeconds(0.5);
    EXPECT_TRUE(At(Home));
}

TEST_F(ControlsScenarioTest, AShapePickedUpIsDrawnAboveTheBoosterButtonsFromTheFirstFrame) {
    ASSERT_NO_FATAL_FAILURE(StartClassic());
    BlockShape* shape = tray->allShapeContainers.front()->blockShape.Get();
    ASSERT_NE(shape, nullptr);
    const std::vector<SkillButton*> boosters = SceneObjects::FindLive<SkillButton>();
    ASSERT_FALSE(boosters.empty());
    // Picked up from its slot and held over a booster button, without letting go.
    const engine::Vector2 from = PointerDriver::CentreOf(tray->allShapeContainers.front()->GetGameObject());
    const engine::Vector2 button = PointerDriver::CentreOf(boosters.front()->GetGameObject());
    const int buttonLuma = ScreenShot::Luma(PixelAt(button));

    Pointer().DownAt(from);
    Step(5);
    ASSERT_TRUE(shape->IsLifted());
    // The shape rides above the finger; bring its first tile onto the button's centre.
    const engine::Vector3 tile = shape->activeBlocks.front()->GetTransform().Position();
    const engine::Vector2 finger{from.x + button.x - tile.x, from.y + button.y - tile.y};
    Pointer().MoveAt({from.x, from.y + 20});
    Pointer().MoveAt(finger);
    Step(1);
    const engine::Vector3 over = shape->activeBlocks.front()->GetTransform().Position();
    EXPECT_NEAR(over.x, button.x, 40);
    EXPECT_NEAR(over.y, button.y, 40);
    const engine::Rgba8 drawn = PixelAt({over.x, over.y});
    EXPECT_GT(std::abs(ScreenShot::Luma(drawn) - buttonLuma), 20) << "the tile, not the button, is what shows there";
    Shoot("controls_shape_over_boosters");

    // Let go over the buttons: it goes home, and the row sinks back behind the screen's other parts.
    Pointer().UpAt(finger);
    StepSeconds(0.6);
    EXPECT_FALSE(shape->IsLifted());
    EXPECT_LT(tray->GetGameObject().SiblingIndex(), boosters.front()->GetGameObject().Parent()->SiblingIndex());
}

TEST_F(ControlsScenarioTest, EscapeIsTheBackButton) {
    ASSERT_NO_FATAL_FAILURE(StartClassic());
    // The play screen's back is its pause; in the pause screen it closes it again, the run goes on.
    Back();
    ASSERT_NE(Open<PauseGame>(), nullptr) << DescribeScreen();
    Back();
    EXPECT_EQ(Open<PauseGame>(), nullptr);
    EXPECT_TRUE(At(Gameplay));

    // The revive offer's back is its close: the offer is refused and the run's end panel shows.
    PlayUntil([this] { return RescuePathStarted(); }, [this] { return Careless(); });
    ASSERT_TRUE(StepUntil([this] { return Open<RescueGame>() != nullptr || Open<UIRescueGameWithAd>() != nullptr; }, 3))
        << DescribeScreen();
    StepSeconds(0.5);
    Back();
    EXPECT_TRUE(StepUntil([this] { return ButtonLabelled("END GAME") != nullptr; }, 2)) << DescribeScreen();

    // Home: settings close with it; with nothing open it does nothing.
    ASSERT_TRUE(TapLabel("END GAME"));
    ASSERT_TRUE(StepUntil([this] { return ButtonLabelled("HOME") != nullptr; }, 3)) << DescribeScreen();
    Back();
    ASSERT_TRUE(StepUntil([this] { return At(Home); }, 8)) << "the end screen's back is home; " << DescribeScreen();
    ASSERT_TRUE(TapNamed("BtnSettings"));
    ASSERT_NE(Open<UISettings>(), nullptr);
    StepSeconds(0.5);
    Back();
    EXPECT_EQ(Open<UISettings>(), nullptr);
    Back();
    EXPECT_TRUE(At(Home)) << DescribeScreen();

    // The level map's back is its home button.
    ASSERT_TRUE(TapLabel("JOURNEY"));
    ASSERT_TRUE(StepUntil([this] { return At(LevelMap); }, 4)) << DescribeScreen();
    StepSeconds(0.5);
    Back();
    EXPECT_TRUE(StepUntil([this] { return At(Home); }, 4)) << DescribeScreen();
}

} // namespace
} // namespace scenario
