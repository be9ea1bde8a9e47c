#include "HudFixture.h"

#include "play/board/Block.h"
#include "play/board/GamePlay.h"
#include "play/playability/LiveBoard.h"
#include "play/shapes/BlockShape.h"
#include "play/shapes/BlockShapesController.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/shapes/ShapeContainer.h"
#include "shell/pool/WowTextWithScore.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hud_tests {
namespace {

// A classic run played by dragging, with the HUD answering the board.
class HudRunTest : public HudFixture {
protected:
    void SetUp() override { Start(GameMode::Mode9x9Normal); }

    Block& Cell(int row, int column) { return *play.Board->GetBlock(row, column); }
    ShapeContainer& Slot0() { return *play.Tray->allShapeContainers.front(); }

    // Slot 0 holds one catalogue shape, the other slots nothing.
    BlockShape& OfferOne(const std::string& id) {
        for (ShapeContainer* slot : play.Tray->allShapeContainers) slot->Reset();
        driver.Step();
        play.Tray->FillShapeInContainer(Slot0(), GamePlaySettings::Current()->FindShape(id), 0);
        driver.StepSeconds(1);
        return *Slot0().blockShape.Get();
    }
    // Drags slot 0's shape so that its first tile lands on (row, column).
    void DropOn(int row, int column) {
        BlockShape& shape = *Slot0().blockShape.Get();
        const engine::Vector3 cell = Cell(row, column).GetTransform().Position();
        const engine::Vector2 to =
            playability::LiveBoard::FirstTileDropPoint(shape, cell, Slot0().GetTransform().LossyScale().y);
        pointer.DragAt(testing_support::PointerDriver::CentreOf(Slot0().GetGameObject()), to, 6);
    }
};

TEST_F(HudRunTest, ADropThatClearsTwoLinesIsPraisedWhereTheShapeWentAndTheScoreCountsUp) {
    for (int i = 1; i < 9; ++i) {
        Cell(4, i).PlaceBlock(BlockID::Block, true, "Block2");
        Cell(i == 4 ? 0 : i, 0).PlaceBlock(BlockID::Block, true, "Block2");
    }
    OfferOne("1x1");
    DropOn(4, 0);
    const engine::Vector3 dropped = hud->lastShapePlacedPosition;
    EXPECT_NEAR(dropped.x, Cell(4, 0).GetTransform().Position().x, 60);

    driver.StepSeconds(0.4);
    auto* praise = ShowingOne<WowTextWithScore>("WowTextWithScore");
    ASSERT_NE(praise, nullptr);
    // At the drop's height; the drop at the board's edge moves the words in only as far as they need.
    EXPECT_FLOAT_EQ(praise->GetTransform().Position().y, dropped.y);
    EXPECT_GT(praise->GetTransform().Position().x, dropped.x);
    EXPECT_EQ(praise->GetGameObject().FindDeep("TxtPraise")->GetComponent<engine::Text>()->GetText(), "Good!");
    driver.StepSeconds(0.5);
    EXPECT_EQ(Normal().txtScore->GetText(), std::to_string(play.Levels->baseData.TotalPoints()));
    EXPECT_GT(play.Levels->baseData.TotalPoints(), 0);
}

} // namespace
} // namespace hud_tests
