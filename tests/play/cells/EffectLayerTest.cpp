/*
 * Follows the effects drawn over a cell: the line preview, the break bursts, the pop-in of a new
 * piece and the rescue flash. The constructor builds the board, so the tests can take cells
 * straight away. Timed effects are looked at before and after a step of the frame driver.
 * Highlight does more than show the preview, as it also sets the tag from which a later clear
 * takes its burst colour.
 */
#include "CellsFixture.h"

#include "engine/scene/Transform.h"

namespace cells_tests {
namespace {

class EffectLayerTest : public CellsFixture {
protected:
    EffectLayerTest() { Build(GameMode::Mode9X9LevelBase); }

    engine::Color LastBurstColour() {
        // Relies on the newest burst coming last in the pool's element order. The clear colour is
        // also the answer when no burst is showing.
        const auto busy = Busy<BrokenEffect>("BrokenEffect");
        return busy.empty() ? engine::Color::Clear() : busy.back()->pieces.front()->StartColor;
    }
};

TEST_F(EffectLayerTest, LinePreviewShowsTheShapesBlockOnPlainCellsAndOnlyTheFrameOnOthers) {
    Fill(0, 0);
    Fill(0, 1, BlockID::Gold);
    Block& plain = Cell(0, 0);
    Block& gem = Cell(0, 1);
    plain.Highlight("Block5", true);
    gem.Highlight("Block5", true);
    EXPECT_TRUE(Efx(plain).IsBorderShown());
    EXPECT_TRUE(Efx(gem).IsBorderShown());
    EXPECT_FALSE(Efx(plain).IsOverlayShown()) << "the overlay follows a tenth of the frame's pop-in";

    driver.StepSeconds(0.1);
    EXPECT_TRUE(Efx(plain).IsOverlayShown());
    EXPECT_FALSE(Efx(gem).IsOverlayShown());
    // Both burst in the shape's colour, whatever they showed.
    EXPECT_EQ(plain.EfxSpriteTag(), "Block5");
    EXPECT_EQ(gem.EfxSpriteTag(), "Block5");

    plain.Reset();
    EXPECT_FALSE(Efx(plain).IsBorderShown());
    EXPECT_FALSE(Efx(plain).IsOverlayShown());
}

TEST_F(EffectLayerTest, AResetBeforeTheOverlayShowsKeepsItHidden) {
    Fill(4, 4);
    Cell(4, 4).Highlight("Block5", true);
    Cell(4, 4).Reset();
    // The overlay comes later than the frame, so a reset in between has to cancel it. The wait is
    // twice the 0.1 seconds after which the preview test finds the overlay shown.
    driver.StepSeconds(0.2);
    EXPECT_FALSE(Efx(Cell(4, 4)).IsOverlayShown());
}

TEST_F(EffectLayerTest, ClearedCellsBurstInTheColourOfTheirTag) {
    FillRow(2);
    Drop({{2, 0}});
    EXPECT_EQ(LastBurstColour(), engine::Color::Clear()) << "no preview: the cell's tag is empty";

    FillRow(3);
    // Gives every cell of the row the shape's tag, Block5, which the fixture maps to red.
    for (int c = 0; c < 9; ++c) Cell(3, c).Highlight("Block5", true);
    Cell(3, 4).Clear();
    EXPECT_EQ(LastBurstColour(), Red);

    // A booster clear first takes the cell's own tag.
    Cell(3, 5).PlaceBlock(BlockID::Block, true, "Block2");
    // The preview had left Block5 on this cell. After this call the burst follows the cell's own
    // Block2, which the fixture maps to green.
    Cell(3, 5).UpdateEfxSpriteTagToSelf();
    Cell(3, 5).Clear();
    EXPECT_EQ(LastBurstColour(), Green);
    EXPECT_FALSE(Efx(Cell(3, 5)).IsBorderShown());
}

TEST_F(EffectLayerTest, PopInShowsTheSpriteThenHandsBack) {
    BlockEfxController& layer = Efx(Cell(1, 1));
    int done = 0;
    layer.ShowCreatingEfx(engine::Sprite(), [&] { ++done; });
    EXPECT_TRUE(layer.IsOverlayShown());
    // Read before any time has passed, so 0.75 is the scale at which the pop-in starts.
    EXPECT_FLOAT_EQ(layer.block->GetGameObject().GetTransform().LocalScale().x, 0.75f);
    driver.StepSeconds(BlockEfxController::CreatingDuration - 0.1);
    EXPECT_EQ(done, 0);
    // The two steps add up to CreatingDuration plus 0.05, just past the end, while the check
    // before this one was 0.1 short of it.
    driver.StepSeconds(0.15);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(layer.IsOverlayShown());
}

TEST_F(EffectLayerTest, ALandedGemShowsOnceThePopInEnds) {
    Block& cell = Cell(6, 6);
    bool shown = false;
    // No flying gem in this scene: the gem lands at once and pops in.
    cell.PlaceGem(BlockID::Sapphire, Cell(0, 0).WorldPosition(), [&] { shown = true; });
    // The cell's own image stays off while the overlay plays the pop-in, otherwise the gem would
    // be drawn twice. The image and the callback are both due at the end.
    EXPECT_FALSE(cell.blockImage->Enabled());
    EXPECT_TRUE(Efx(cell).IsOverlayShown());
    driver.StepSeconds(BlockEfxController::CreatingDuration + 0.05);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(cell.blockImage->Enabled());
}

TEST_F(EffectLayerTest, RescueFlashEndsWithThePieceRestored) {
    Fill(4, 4);
    Block& cell = Cell(4, 4);
    cell.ClearWithRecueEffect();
    BlockEfxController& layer = Efx(cell);
    EXPECT_TRUE(cell.IsAvailable()) << "the cell is cleared at once, under the flash";
    EXPECT_TRUE(layer.rescueBg->GetGameObject().ActiveSelf());
    EXPECT_TRUE(layer.rescueBlock->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(layer.rescueBg->GetColor().a, 0.5f);

    // After 0.4 seconds the piece has shrunk to almost nothing, and after 0.8 the flash is over.
    driver.StepSeconds(0.4);
    EXPECT_LT(layer.rescueBlock->GetGameObject().GetTransform().LocalScale().x, 0.05f);
    driver.StepSeconds(0.4);
    EXPECT_FALSE(layer.rescueBg->GetGameObject().ActiveSelf());
    EXPECT_FALSE(layer.rescueBlock->GetGameObject().ActiveSelf());
    // The piece stays with the layer, so its scale, angle and colour must be back at their
    // defaults for the next use. A scale left near 0 would make the next flash invisible.
    const engine::Transform& piece = layer.rescueBlock->GetGameObject().GetTransform();
    EXPECT_FLOAT_EQ(piece.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(piece.LocalEulerAngles().z, 0);
    EXPECT_EQ(layer.rescueBlock->GetColor(), engine::Color::White());
}

} // namespace
} // namespace cells_tests
