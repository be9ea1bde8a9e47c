/*
 * Plays presses, drags and taps on a shape held in a slot, then checks the board cells, the raised
 * events and the shape's own state. A test builds the scene, offers a shape into a slot, moves the
 * pointer and reads the results. The recorder gathers events while the pointer acts, so they are
 * read straight after the release, whereas slides, turns and the removal of a placed shape are
 * read after the driver has been stepped. Mode settings go in through Build, before a shape is
 * offered.
 */
#include "ShapesFixture.h"

namespace shapes_tests {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Cells are {row, column} pairs. The test looks at just the cells listed in covered, so a further
// filled cell would go unnoticed and an empty list checks none.
struct ReleaseCase {
    const char* name;
    std::string shape;
    Cells filled;
    std::pair<int, int> target; // the cell under the first tile; off the board when negative
    bool placed;
    // Counts cells, not lines: a cell shared by a full row and a full column counts once.
    int broken;
    Cells covered; // cells that hold the shape afterwards
};

enum class Pointer { Finger, Mouse };

class BlockShapeReleaseTest : public ShapesFixture,
                              public ::testing::WithParamInterface<std::tuple<ReleaseCase, Pointer>> {};

// One drag from the slot to the target and a release there, by finger or by mouse.
TEST_P(BlockShapeReleaseTest, RaisesBothEventsAroundTheDrop) {
    const auto& [c, by] = GetParam();
    pointer.PointerId = by == Pointer::Mouse ? engine::Input::MousePointerId : 0;
    Build();
    for (auto [r, col] : c.filled) Fill(r, col);
    BlockShape& shape = Offer(1, c.shape);
    // A successful drop destroys the shape, which would leave the plain reference dangling. The
    // weak handle can still be asked afterwards whether the shape lives.
    engine::Weak<BlockShape> watched(&shape);
    // Copied before the drag because the shape may be gone by the time the drop height is
    // compared.
    const float offset = shape.dragOffset;
    const engine::Vector2 to = c.target.first >= 0 ? PointerFor(shape, c.target.first, c.target.second)
                                                   : engine::Vector2{980, 420};
    // Drops whatever was logged while the scene was set up, so the exact comparison below sees the
    // events of this drag alone.
    recorder.Journal.clear();

    pointer.DragAt(SlotCentre(1), to, 6);

    // The order matters as well as the set: a break is reported between the begin and the finish
    // event, and is left out when nothing broke.
    std::vector<std::string> expected{"ON_BEGIN_PLACING_BLOCK"};
    if (c.broken > 0) expected.push_back("ON_BLOCK_BREAK");
    expected.push_back("ON_FINISH_PLACING_BLOCK");
    EXPECT_EQ(recorder.Journal, expected);
    EXPECT_EQ(recorder.Breaks, c.broken);
    // Asserts rather than expects, since element 0 is read next and an empty list would be read
    // out of bounds.
    ASSERT_EQ(recorder.Finished.size(), 1u);
    const BlockShapePlacedData& data = recorder.Finished[0];
    EXPECT_EQ(data.BlockId, c.shape);
    EXPECT_EQ(data.ActiveBlockCount, Template(c.shape)->TileCount());
    EXPECT_EQ(data.IsPlaced, c.placed);
    EXPECT_EQ(data.BrokenBlocks, c.broken);
    ASSERT_EQ(recorder.Began.size(), 1u);
    // Both events must carry the same position, so a listener may pair them by it.
    EXPECT_EQ(recorder.Began[0], data.PlacedPosition);
    // The shape hangs dragOffset above the pointer, so the reported height is the release point
    // plus that offset, not the release point itself.
    EXPECT_NEAR(data.PlacedPosition.y, to.y + offset, 0.01f);

    for (auto [r, col] : c.covered) EXPECT_EQ(Cell(r, col).blockID, BlockID::Block) << r << "," << col;
    // Gives the shape time to be destroyed and the row to be dealt again, or a refused shape time
    // to slide home.
    driver.StepSeconds(0.3);
    if (c.placed) {
        EXPECT_FALSE(watched) << "a placed shape is destroyed";
        EXPECT_EQ(controller->GetTotalShapesPlaced(), 1);
        for (int i = 0; i < 3; ++i) EXPECT_NE(Held(i), nullptr) << "the emptied row is dealt again";
    } else {
        // Everything below reads through the shape reference, so the test must stop here if the
        // shape is gone.
        ASSERT_TRUE(watched);
        EXPECT_EQ(Held(1), &shape);
        EXPECT_NEAR(shape.GetTransform().AnchoredPosition().x, 0, 0.01f);
        EXPECT_NEAR(shape.GetTransform().AnchoredPosition().y, 0, 0.01f);
        EXPECT_NEAR(shape.GetTransform().LocalScale().x, 0.5f, 1e-4f);
        EXPECT_FALSE(shape.shouldDrag);
        // Scans the whole board, because a highlight left on a cell far from the target would also
        // be a leftover of the drag.
        for (const BlockList& row : board->allRows)
            for (const Block* cell : row) EXPECT_FALSE(cell->IsHighlighting) << cell->DictId;
    }
}

// Six drops run with two pointers make twelve tests. In the first, row 4 and column 4 each lack
// just the cell (4, 4), so one tile completes both and 8 + 8 + 1 = 17 cells break. In the miss, O2
// at (0, 0) would also need (1, 1), which is filled. I3 from column 7 needs columns 7, 8 and 9,
// and the last column is 8.
INSTANTIATE_TEST_SUITE_P(
    Drops, BlockShapeReleaseTest,
    ::testing::Combine(
        ::testing::Values(
            ReleaseCase{"RowAndColumnThroughOneCell",
                        "1x1",
                        {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 5}, {4, 6}, {4, 7}, {4, 8},
                         {0, 4}, {1, 4}, {2, 4}, {3, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}},
                        {4, 4},
                        true,
                        17,
                        {}},
            ReleaseCase{"PlacementClearingNothing", "O2", {}, {0, 0}, true, 0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
            ReleaseCase{"CornerOfTheBoard", "C3", {}, {6, 0}, true, 0, {{6, 0}, {7, 0}, {8, 0}, {8, 1}, {8, 2}}},
            ReleaseCase{"MissOverAFilledCell", "O2", {{1, 1}}, {0, 0}, false, 0, {{1, 1}}},
            ReleaseCase{"TileHangingOffTheSide", "I3", {}, {2, 7}, false, 0, {}},
            ReleaseCase{"DropOffTheBoard", "L3", {}, {-1, -1}, false, 0, {}}),
        ::testing::Values(Pointer::Finger, Pointer::Mouse)),
    [](const auto& info) {
        // The pointer suffix keeps names unique, as each drop appears once per pointer and the
        // test framework refuses duplicates.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Pointer::Mouse ? "ByMouse" : "ByFinger");
    });

class BlockShapeTest : public ShapesFixture {};

// Row 6 starts with seven filled cells and lacks columns 3 and 4, which I2 covers exactly. The
// shape therefore lists its own 2 cells while the board lists 7 + 2 = 9, the whole line that would
// break.
TEST_F(BlockShapeTest, DragPreviewsCoveredCellsAndTheLineTheyWouldComplete) {
    Build();
    for (int c = 0; c < 9; ++c)
        if (c != 3 && c != 4) Fill(6, c);
    BlockShape& shape = Offer(0, "I2");
    const engine::Vector2 over = PointerFor(shape, 6, 3);
    pointer.DownAt(SlotCentre(0));
    for (int i = 1; i <= 4; ++i) pointer.MoveAt(engine::Vector2::Lerp(SlotCentre(0), over, i / 4.0f));

    EXPECT_TRUE(Cell(6, 3).IsHighlighting);
    // A preview sets isFilled but leaves blockID at Empty. Code that asks whether a cell really
    // holds a block must therefore look at blockID while a drag is running.
    EXPECT_TRUE(Cell(6, 3).isFilled);
    EXPECT_EQ(Cell(6, 3).blockID, BlockID::Empty);
    EXPECT_EQ(shape.highlightingBlocks, (BlockList{&Cell(6, 3), &Cell(6, 4)}));
    EXPECT_EQ(board->highlightingBlocks.size(), 9u);
    EXPECT_TRUE(shape.isHighlighting);

    // Within the same first cell nothing is recomputed.
    const std::optional<BlockList> before = shape.lastHittingBlock;
    pointer.MoveAt(over + engine::Vector2{12, -9});
    EXPECT_EQ(shape.lastHittingBlock, before);
    EXPECT_EQ(board->highlightingBlocks.size(), 9u);

    // Away from the board every mark goes.
    pointer.MoveAt({980, 420});
    // An empty optional means that no cells are being hit, which also makes the next hit count as
    // a change.
    EXPECT_FALSE(shape.lastHittingBlock.has_value());
    EXPECT_TRUE(board->highlightingBlocks.empty());
    EXPECT_TRUE(shape.highlightingBlocks.empty());
    EXPECT_FALSE(Cell(6, 3).isFilled);
    EXPECT_FALSE(shape.isHighlighting);
    pointer.UpAt({980, 420});
}

// A smaller window scales the canvas; the lift and the drop scale with it.
TEST_F(BlockShapeTest, PlacesTheSameInAHalfSizeWindow) {
    Build();
    testing_support::PointerDriver half(driver, {540, 960});
    half.PointerId = engine::Input::MousePointerId;
    // The canvas has to be fitted before the points for the drag are worked out below, or they
    // would belong to the full-size window.
    canvas->FitScreen({540, 960});
    BlockShape& shape = Offer(0, "J3");
    half.DragAt(SlotCentre(0), PointerFor(shape, 2, 5));
    ASSERT_EQ(recorder.Finished.size(), 1u);
    EXPECT_TRUE(recorder.Finished[0].IsPlaced);
    // The target names the first tile, not the corner of the shape's grid. J3 has its first tile
    // in its second column, so a target of (2, 5) puts the foot at (4, 4), one column to the left.
    for (auto [r, c] : Cells{{2, 5}, {3, 5}, {4, 4}, {4, 5}}) EXPECT_EQ(Cell(r, c).blockID, BlockID::Block) << r << c;
}

TEST_F(BlockShapeTest, PressLiftsTheShapeAboveThePointer) {
    Build();
    BlockShape& shape = Offer(2, "T3");
    const engine::Vector2 at = SlotCentre(2);
    pointer.DownAt(at);
    // The pointer does not move here, so the lift and the growth to full scale must come from the
    // press alone within these four frames.
    driver.Step(4);
    const engine::Vector3 lifted = shape.GetTransform().Position();
    EXPECT_NEAR(lifted.x, at.x, 0.01f);
    EXPECT_NEAR(lifted.y, at.y + 240.0f, 0.01f);
    EXPECT_NEAR(shape.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    pointer.UpAt(at);
}

TEST_F(BlockShapeTest, PressOutsideTheTouchAreaIsIgnored) {
    Build();
    BlockShape& shape = Offer(0, "1x1");
    // The press starts 150 units above the slot's centre and misses the touch area. The drag then
    // ends over a free cell, which shows that passing over the board does not pick the shape up
    // later.
    pointer.DragAt(SlotCentre(0) + engine::Vector2{0, 150}, PointerFor(shape, 0, 0));
    EXPECT_FALSE(shape.shouldDrag);
    EXPECT_TRUE(recorder.Finished.empty());
    EXPECT_EQ(Cell(0, 0).blockID, BlockID::Empty);
}

// UI input shut off mid-drag drops the press without a release; the shape
// notices the finger is gone and goes home without being placed.
TEST_F(BlockShapeTest, LostTouchSendsTheShapeHome) {
    Build();
    BlockShape& shape = Offer(0, "O2");
    pointer.DownAt(SlotCentre(0));
    pointer.MoveAt(PointerFor(shape, 3, 3));
    ASSERT_TRUE(shape.shouldDrag);
    ASSERT_TRUE(Cell(3, 3).isFilled) << "the drag previews the covered cells";
    // Must come before UpAt: with the event system off, the release does not reach the shape,
    // which is left to find out for itself.
    events->SetEnabled(false);
    pointer.UpAt(PointerFor(shape, 3, 3));
    driver.StepSeconds(0.4);
    EXPECT_TRUE(recorder.Finished.empty());
    EXPECT_FALSE(shape.shouldDrag);
    EXPECT_NEAR(shape.GetTransform().AnchoredPosition().y, 0, 0.01f);
    EXPECT_EQ(Cell(3, 3).blockID, BlockID::Empty);
    // The preview goes with the shape: its marks would count as filled for line checks.
    EXPECT_FALSE(Cell(3, 3).isFilled);
    EXPECT_FALSE(Cell(3, 3).IsHighlighting);
    EXPECT_FALSE(shape.lastHittingBlock.has_value());
    EXPECT_TRUE(shape.highlightingBlocks.empty());
}

struct TapCase {
    const char* name;
    bool allowRotation;
    int heldFrames; // frames between the press and the release frame
    // Degrees added to the dealt 90; a clockwise turn is negative, so a tap ends at 90 - 90 = 0.
    float turnedBy;
};

class BlockShapeTapTest : public ShapesFixture, public ::testing::WithParamInterface<TapCase> {};

// Time alone tells a tap from a hold: a release within 0.3 s of the press turns
// the shape clockwise when rotation is allowed.
TEST_P(BlockShapeTapTest, TapTurnsOnlyWithinTheThreshold) {
    const TapCase& c = GetParam();
    Build([&](GameModeSettings& mode) { mode.allowRotation = c.allowRotation; });
    BlockShape& shape = Offer(1, "L3", 90);
    pointer.DownAt(SlotCentre(1));
    driver.Step(c.heldFrames);
    pointer.UpAt(SlotCentre(1));
    driver.StepSeconds(0.6);

    // A tap still ends in a finish event, with IsPlaced false, so listeners cannot take that event
    // as proof of a placement.
    ASSERT_EQ(recorder.Finished.size(), 1u);
    EXPECT_FALSE(recorder.Finished[0].IsPlaced);
    EXPECT_NEAR(shape.GetTransform().LocalEulerAngles().z, 90.0f + c.turnedBy, 1e-3f);
    EXPECT_NEAR(shape.GetTransform().AnchoredPosition().y, 0, 0.01f);
    EXPECT_NEAR(shape.GetTransform().LocalScale().x, 0.5f, 1e-4f);
}

// The 16 and 17 frame cases sit on either side of the limit. With steps of 1/60 s, 17 held frames
// and the release frame make 18, which is 0.3 s and already a hold, while 16 and one make about
// 0.283 s.
INSTANTIATE_TEST_SUITE_P(Cases, BlockShapeTapTest,
                         ::testing::Values(TapCase{"QuickTap", true, 3, -90},
                                           TapCase{"JustUnderThreshold", true, 16, -90},
                                           TapCase{"AtThreshold", true, 17, 0},
                                           TapCase{"Hold", true, 40, 0},
                                           TapCase{"QuickTapWithoutRotation", false, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockShapeTest, QuarterTurnBlocksTouchWhileItRuns) {
    Build([](GameModeSettings& mode) { mode.allowRotation = true; });
    BlockShape& shape = Offer(0, "I3");
    pointer.ClickAt(SlotCentre(0));
    // A second tap inside the turn's 0.2 s is refused by the touch gate.
    pointer.ClickAt(SlotCentre(0));
    driver.StepSeconds(0.6);
    // One quarter turn gives -90; had the second tap been taken as well, the angle would be -180
    // and a second finish event would have been recorded.
    EXPECT_NEAR(shape.GetTransform().LocalEulerAngles().z, -90.0f, 1e-3f);
    EXPECT_EQ(recorder.Finished.size(), 1u);
}

TEST_F(BlockShapeTest, TilesTakeOneColourAndNoGemWithoutGemGoals) {
    Build();
    // The colour is drawn at random, so the deal is repeated to see more than one draw.
    for (int deal = 0; deal < 20; ++deal) {
        BlockShape& shape = Offer(0, "O3");
        ASSERT_EQ(shape.activeBlocks.size(), 9u);
        EXPECT_EQ(shape.BlockSpriteTag.rfind("Block", 0), 0u);
        // Skips the five letters of "Block" and reads the number after them; std::stoi throws if
        // no digit follows.
        const int colour = std::stoi(shape.BlockSpriteTag.substr(5));
        EXPECT_GE(colour, 1);
        EXPECT_LE(colour, 7);
        for (const BlockTile* tile : shape.activeBlocks) {
            EXPECT_EQ(tile->id, BlockID::Block);
            EXPECT_EQ(tile->SpriteTag(), shape.BlockSpriteTag);
        }
        // Frees the slot so that the next round can offer a new shape into it.
        slots[0]->Reset();
    }
}

TEST_F(BlockShapeTest, GemGoalsPutAtMostOneGemOnAShape) {
    Build();
    levels->randomGemIds = {BlockID::Sapphire};
    int withGem = 0;
    for (int deal = 0; deal < 40; ++deal) {
        BlockShape& shape = Offer(0, "O2");
        int gems = 0;
        for (const BlockTile* tile : shape.activeBlocks)
            if (tile->id != BlockID::Block) {
                EXPECT_EQ(tile->id, BlockID::Sapphire);
                EXPECT_EQ(tile->SpriteTag(), "Sapphire");
                ++gems;
            }
        EXPECT_LE(gems, 1);
        // Adding up gems equals counting shapes with a gem, as long as no shape has more than one.
        withGem += gems;
        slots[0]->Reset();
    }
    // Both limits are strict: over 40 deals some shapes must carry a gem and some must not, so a
    // chance of 0 or of 1 would fail.
    EXPECT_GT(withGem, 0);
    EXPECT_LT(withGem, 40);
}

TEST_F(BlockShapeTest, PlacedGemTileGoesIntoItsCell) {
    Build();
    levels->randomGemIds = {BlockID::Gold};
    BlockShape* shape = nullptr;
    // Whether a tile becomes a gem is chance, so shapes are dealt until one is gold. That one
    // stays in the slot for the drag, and the others are cleared away.
    for (int deal = 0; deal < 40 && shape == nullptr; ++deal) {
        BlockShape& dealt = Offer(0, "1x1");
        if (dealt.activeBlocks[0]->id == BlockID::Gold)
            shape = &dealt;
        else
            slots[0]->Reset();
    }
    ASSERT_NE(shape, nullptr);
    pointer.DragAt(SlotCentre(0), PointerFor(*shape, 5, 5));
    // The cell takes over the tile's own id and sprite, not the plain Block id, so the gem can
    // still be recognised on the board.
    EXPECT_EQ(Cell(5, 5).blockID, BlockID::Gold);
    EXPECT_EQ(Cell(5, 5).BlockSpriteTag, "Gold");
}

} // namespace
} // namespace shapes_tests
