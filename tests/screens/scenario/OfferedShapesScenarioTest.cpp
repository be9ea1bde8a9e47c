#include "PlaySession.h"

#include "foundation/SkillButtonID.h"
#include "play/boosters/SkillButton.h"
#include "play/playability/LiveBoard.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/ShapeContainer.h"

#include <string>
#include <vector>

namespace scenario {
namespace {

// The offered shapes a player has in mind: after a restart of the game or an
// undo they come back looking as they did.
class OfferedShapesScenarioTest : public PlaySession {
protected:
    void ToClassic() {
        ASSERT_TRUE(StepUntil([this] { return At(Home); }, 3)) << DescribeScreen();
        ASSERT_NO_FATAL_FAILURE(PlayClassic());
        StepSeconds(0.5);
    }
    // Each offered shape as "id colour", slot by slot; "-" for an empty slot.
    std::vector<std::string> Offered() {
        std::vector<std::string> out;
        if (!FindRun()) return out;
        for (ShapeContainer* slot : tray->allShapeContainers) {
            const BlockShape* shape = slot->blockShape.Get();
            out.push_back(shape == nullptr ? "-" : shape->id + " " + shape->BlockSpriteTag);
        }
        return out;
    }
    // The shapes in the row's order, empty slots left out.
    static std::vector<std::string> Shapes(std::vector<std::string> row) {
        std::erase(row, "-");
        return row;
    }
    void DropFromSlot(int slot) {
        for (const Placement& move : playability::LiveBoard::AllPlacements(*board, *tray))
            if (move.Slot == slot && move.Lines == 0) {
                Drop(move);
                StepSeconds(1.2);
                return;
            }
        FAIL() << "no quiet move for slot " << slot << "; " << Grid();
    }
};

TEST_F(OfferedShapesScenarioTest, ShapesComeBackInTheirColoursAfterARestartOrAnUndo) {
    TutorialAlreadySeen();
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(ToClassic());

    // The middle shape goes; the two others wait at the sides.
    ASSERT_NO_FATAL_FAILURE(DropFromSlot(1));
    const std::vector<std::string> left = Offered();
    ASSERT_EQ(left[1], "-");
    Close();
    Launch();
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(ToClassic());
    // The same shapes in the same colours; the row closes up to the left as restored rows do.
    EXPECT_EQ(Shapes(Offered()), Shapes(left));
    EXPECT_EQ(Offered().back(), "-");

    // An undo gives back the shape just placed, in its colour, with the others as they were.
    const std::vector<std::string> before = Offered();
    ASSERT_NO_FATAL_FAILURE(DropFromSlot(0));
    SkillButton* undo = nullptr;
    for (SkillButton* button : SceneObjects::FindLive<SkillButton>())
        if (button->SkillID == SkillButtonID::UNDO) undo = button;
    ASSERT_NE(undo, nullptr);
    Tap(undo->GetGameObject());
    StepSeconds(1.5);
    EXPECT_EQ(Shapes(Offered()), Shapes(before));
}

} // namespace
} // namespace scenario
