/*
 * Checks how the row of three slots is dealt, refilled, restored, turned and tested for shapes
 * that still fit. A test builds the scene, shapes the board with FillAllBut and the row with
 * Offer, then calls the controller directly or raises the placed hook. The Rescues counter shows
 * when a fit check found no held shape that can be placed, so a full board makes the moment of a
 * check visible. Delayed checks and slides are reached by stepping the driver.
 */
#include "ShapesFixture.h"

#include "engine/ui/CanvasGroup.h"

#include <set>

namespace shapes_tests {
namespace {

// Reads the opacity that the fit check sets: 1 for a shape that fits, 0.5 for one that does not.
// The shape must carry a CanvasGroup, as the component is used without a test for null.
float Alpha(const BlockShape& shape) { return shape.GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha; }

class BlockShapesControllerTest : public ShapesFixture {};

// Entries of ids and weights belong together by index.
struct DealCase {
    const char* name;
    std::vector<std::string> catalogue; // empty keeps the shipped one
    std::vector<std::string> ids;
    std::vector<float> weights;
    std::string dealt; // empty: nothing can be dealt
    const char* logged;
};

class BlockShapesDealTest : public ShapesFixture, public ::testing::WithParamInterface<DealCase> {};

TEST_P(BlockShapesDealTest, DealsFromThePool) {
    const DealCase& c = GetParam();
    if (!c.catalogue.empty()) {
        std::vector<ShapeTemplate> kept;
        for (const std::string& id : c.catalogue) {
            // The "-" entry is skipped, so a list holding just that empties the catalogue. A truly
            // empty list could not say so, because it means that the shipped catalogue stays.
            if (id != "-") kept.push_back(*settings->FindShape(id));
        }
        // The templates were copied into kept first, so replacing the list here cannot pull them
        // away while they are still being looked up.
        settings->allBlockShapes = kept;
    }
    controller->spawnData = [&c] { return std::make_pair(c.ids, c.weights); };
    Build();
    // Capturing starts after Build, so the expected message has to come from the deals themselves.
    engine::LogCapture log;
    // A deal is a weighted draw; twelve in a row must give the same id, which a lucky single draw
    // would not show.
    for (int deal = 0; deal < 12; ++deal) {
        controller->FillShapeInContainer(*slots[0]);
        EXPECT_EQ(HeldId(0), c.dealt) << "deal " << deal;
        slots[0]->Reset();
    }
    // An empty text means that the case makes no demand on the log, not that the log must be
    // empty.
    if (c.logged[0] != '\0') {
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// The weights are chosen so that one result is possible. "nope" has weight 9 against 1 but is not
// in the catalogue, so Z3 is dealt regardless. With ids S3 and O2 and the single weight 1, O2 has
// no partner and drops out. Weights that are all zero give the first id instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Pools, BlockShapesDealTest,
    ::testing::Values(
        DealCase{"AllWeightsZeroDealTheFirst", {}, {"I3", "O2", "T3"}, {0, 0, 0}, "I3", ""},
        DealCase{"OnlyWeightedShape", {}, {"I3", "O2", "T3"}, {0, 5, 0}, "O2", ""},
        DealCase{"UnknownIdsAreSkipped", {}, {"nope", "Z3"}, {9, 1}, "Z3", ""},
        DealCase{"ShorterWeightListCutsThePool", {}, {"S3", "O2"}, {1}, "S3", ""},
        DealCase{"EmptyPoolFallsBackToTheCatalogue", {"L3"}, {}, {}, "L3", "Block shape pool is empty. Fallback to all shapes."},
        DealCase{"NothingToDeal", {"-"}, {"O2"}, {1}, "", "There is no block shape to spawn!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockShapesControllerTest, DealtShapesComeInEveryQuarterTurnAndStartOffToTheRight) {
    Build();
    std::set<int> turns;
    // If the four turns are equally likely, the chance that 64 deals miss one is about 4 *
    // (3/4)^64, or 4 in 100 million.
    for (int deal = 0; deal < 64; ++deal) {
        controller->FillShapeInContainer(*slots[1]);
        BlockShape* shape = Held(1);
        ASSERT_NE(shape, nullptr);
        // Read before a frame is stepped, so this is where the slide starts and not where it ends.
        EXPECT_EQ(shape->GetTransform().AnchoredPosition().x, 2500.0f);
        EXPECT_EQ(shape->GetTransform().LocalScale().x, 0.5f);
        turns.insert(static_cast<int>(shape->GetTransform().LocalEulerAngles().z));
        slots[1]->Reset();
    }
    EXPECT_EQ(turns, (std::set<int>{0, 90, 180, 270}));
}

TEST_F(BlockShapesControllerTest, SeededDealsRepeat) {
    auto dealRow = [&] {
        // Seeding inside the helper puts both rows at the same starting point; seeding once
        // outside would let the second row continue the sequence.
        engine::Random::Shared().Seed(99);
        controller->FillAllShapeContainers();
        // The row has to be noted down before the slots are reset, since it is read from the
        // shapes they hold.
        std::vector<ShapeInfo> row = controller->GetCurrentShapesInfo();
        for (ShapeContainer* slot : slots) slot->Reset();
        return row;
    };
    SpawnIds = {"1x1", "I2", "I3", "O2", "L3", "T3", "S3", "Z3"};
    Build();
    const std::vector<ShapeInfo> first = dealRow();
    EXPECT_EQ(dealRow(), first);
    // Two empty rows would also be equal, so the ids are checked to show that something was dealt.
    for (const ShapeInfo& info : first) EXPECT_FALSE(info.id.empty());
}

TEST_F(BlockShapesControllerTest, PlacingTheLastShapeRefillsTheRowAndChecksAfterItSlidIn) {
    Build();
    FillAllBut({});
    controller->FillAllShapeContainers();
    // Emptying the slots by hand leaves the row as it is after its last shape was placed, which is
    // the state the hook must find in order to refill.
    slots[0]->Reset();
    slots[1]->Reset();
    slots[2]->Reset();

    ShapeHooks::CallOnShapePlaced();
    EXPECT_EQ(controller->GetTotalShapesPlaced(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_NE(Held(i), nullptr) << i;
    // The two steps bracket the delayed check: none by 0.68 s, one by 0.72 s. Checking earlier
    // would judge the row while it is still sliding in.
    driver.StepSeconds(0.68);
    EXPECT_EQ(Rescues, 0);
    driver.StepSeconds(0.04);
    EXPECT_EQ(Rescues, 1);
}

TEST_F(BlockShapesControllerTest, PlacingAnotherShapeChecksTheRestAtOnce) {
    Build();
    FillAllBut({});
    Offer(0, "O2");
    Offer(2, "I3");
    ShapeHooks::CallOnShapePlaced();
    // No time is stepped here: with shapes still in the row there is no slide to wait for, and the
    // check runs inside the hook.
    EXPECT_EQ(Rescues, 1);
    EXPECT_EQ(Held(1), nullptr) << "without alwaysKeepFilled the gap stays";
    EXPECT_EQ(controller->GetTotalShapesPlaced(), 1);
}

TEST_F(BlockShapesControllerTest, AlwaysKeepFilledShiftsLeftAndDealsTheLastSlot) {
    Build([](GameModeSettings& mode) { mode.alwaysKeepFilled = true; });
    BlockShape& first = Offer(0, "O2");
    BlockShape& third = Offer(2, "T3", 90);
    ShapeHooks::CallOnShapePlaced();

    EXPECT_EQ(Held(0), &first);
    EXPECT_EQ(Held(1), &third);
    // The object itself must move under the new slot, because its anchored position is measured
    // from its parent.
    EXPECT_EQ(third.GetGameObject().Parent(), &slots[1]->GetGameObject());
    ASSERT_NE(Held(2), nullptr);
    // A single refill starts 300 units away, much nearer than the 2500 of an ordinary deal.
    EXPECT_EQ(Held(2)->GetTransform().AnchoredPosition().x, 300.0f);
    driver.StepSeconds(0.5);
    EXPECT_NEAR(Held(2)->GetTransform().AnchoredPosition().x, 0.0f, 0.01f);
}

TEST_F(BlockShapesControllerTest, RestoredRowClosesUpToTheLeft) {
    Build();
    SavedShapeRow saved;
    // Four saved entries meet three slots, but the empty id and the id not found in the catalogue
    // take up no slot. L3 and I3 therefore land in slots 0 and 1, keep their rotation, and slot 2
    // reports an empty entry.
    saved.currentShapesInfo = {ShapeInfo(false, "", 0), ShapeInfo(false, "L3", 90), ShapeInfo(false, "retired", 0),
                               ShapeInfo(false, "I3", 180)};
    saved.totalShapesPlaced = 7;
    controller->PrepareShapeContainer(&saved);

    EXPECT_EQ(controller->GetTotalShapesPlaced(), 7);
    ASSERT_NE(Held(0), nullptr);
    EXPECT_EQ(Held(0)->GetTransform().AnchoredPosition().x, 1500.0f);
    EXPECT_EQ(controller->GetCurrentShapesInfo(),
              (std::vector<ShapeInfo>{ShapeInfo(false, "L3", 90), ShapeInfo(false, "I3", 180), ShapeInfo(false, "", 0)}));
}

TEST_F(BlockShapesControllerTest, PreparingWithoutASavedRowDealsEverySlot) {
    Build();
    // A leftover count is planted so that the zero below proves a reset and not just a fresh
    // start.
    controller->totalShapesPlaced = 5;
    // A saved row without shapes is handled like having no saved row at all: new shapes are dealt.
    SavedShapeRow empty;
    controller->PrepareShapeContainer(&empty);
    EXPECT_EQ(controller->GetTotalShapesPlaced(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_NE(Held(i), nullptr);
    EXPECT_EQ(controller->block1x1, Template("1x1"));
}

TEST_F(BlockShapesControllerTest, ResetEmptiesThePoolAndTheSlotsButKeepsTheSingleTile) {
    Build();
    controller->FillAllShapeContainers();
    controller->ResetGame();
    EXPECT_FALSE(controller->BlockShapePoolIsNotEmpty());
    EXPECT_TRUE(controller->IsAllShapeContainerEmpty());
    EXPECT_EQ(controller->block1x1, Template("1x1"));
}

TEST_F(BlockShapesControllerTest, RowFitTestDimsShapesThatFitNowhere) {
    Build();
    FillAllBut({{8, 8}});
    BlockShape& single = Offer(0, "1x1");
    BlockShape& square = Offer(1, "O2");
    BlockShape& bar = Offer(2, "I3");
    recorder.Journal.clear();

    // One shape that fits is enough for true. With (8, 8) as the single free cell, 1x1 fits while
    // O2 and I3 do not.
    EXPECT_TRUE(controller->CheckBlockShapeCanPlaced());
    EXPECT_EQ(Alpha(single), 1.0f);
    EXPECT_EQ(Alpha(square), 0.5f);
    EXPECT_EQ(Alpha(bar), 0.5f);
    // Two shapes are dimmed but the event is raised once, so it reports the state of the row and
    // not a single shape.
    EXPECT_EQ(recorder.Journal, (std::vector<std::string>{"ON_HAVE_SHAPE_CAN_NOT_BE_PLACED"}));
    controller->CheckAllShapesCanbePlaced();
    EXPECT_EQ(Rescues, 0);

    // Taking the last free cell leaves nothing placeable, which is what turns the dimming into a
    // rescue.
    Fill(8, 8);
    controller->CheckAllShapesCanbePlaced();
    EXPECT_EQ(Alpha(single), 0.5f);
    EXPECT_EQ(Rescues, 1);
}

TEST_F(BlockShapesControllerTest, EmptyRowFitsNothingAndSaysNothing) {
    Build();
    recorder.Journal.clear();
    // False here means that no held shape fits, which is also true of a row without shapes.
    // Callers cannot tell the two cases apart by the result, but the missing event does.
    EXPECT_FALSE(controller->CheckBlockShapeCanPlaced());
    EXPECT_TRUE(recorder.Journal.empty());
}

struct TurnFitCase {
    const char* name;
    bool allowRotation;
    float dealtRotation;
    bool fits;
};

class BlockShapesTurnFitTest : public ShapesFixture, public ::testing::WithParamInterface<TurnFitCase> {};

// Only a vertical run of three cells is free: a flat bar fits once it may turn,
// or when it was dealt upright.
TEST_P(BlockShapesTurnFitTest, BarInAVerticalGap) {
    const TurnFitCase& c = GetParam();
    Build([&](GameModeSettings& mode) { mode.allowRotation = c.allowRotation; });
    FillAllBut({{2, 6}, {3, 6}, {4, 6}});
    BlockShape& bar = Offer(0, "I3", c.dealtRotation);
    // Both of the checker's methods and the controller must give the same answer, so a change to
    // how turns are handled has to reach all three.
    EXPECT_EQ(checker->CheckShapeCanbePlaced(bar), c.fits);
    EXPECT_EQ(checker->CheckShapeCanbePlacedByScan(bar), c.fits);
    EXPECT_EQ(controller->CheckBlockShapeCanPlaced(), c.fits);
}

// I3 lies flat at 0 and 180 degrees and stands upright at 90 and -90, so half a turn does not help
// it into the gap.
INSTANTIATE_TEST_SUITE_P(Cases, BlockShapesTurnFitTest,
                         ::testing::Values(TurnFitCase{"FlatWithoutRotation", false, 0, false},
                                           TurnFitCase{"FlatWithRotation", true, 0, true},
                                           TurnFitCase{"DealtUpright", false, 90, true},
                                           TurnFitCase{"DealtUpsideDown", false, 180, false},
                                           TurnFitCase{"TurnedClockwise", false, -90, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bit board against the probing scan over real cells and colliders.
TEST_F(BlockShapesControllerTest, BitBoardAgreesWithTheProbingScanOnRandomBoards) {
    Build();
    // A generator of its own with a fixed seed gives the same six boards on each run, so a
    // mismatch can be repeated.
    engine::Random random(5);
    std::vector<BlockShape*> shapes;
    for (const ShapeTemplate& shape : settings->allBlockShapes) {
        BlockShape& made = BlockShape::Create(*rowObject, shape, settings->mode_9X9);
        made.GetGameObject().SetActive(false);
        shapes.push_back(&made);
    }
    // The fill limit rises from 0.45 on the first board to 0.45 + 0.08 * 5 = 0.85 on the last, so
    // both roomy and crowded boards are compared.
    for (int boardIndex = 0; boardIndex < 6; ++boardIndex) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                Cell(r, c).PlaceBlock(random.Value() < 0.45f + 0.08f * boardIndex ? BlockID::Block : BlockID::Empty, true);
        // The bit test reads a copy of the board, so it has to be synced after the cells change
        // and before the first comparison.
        checker->SyncBoard();
        for (BlockShape* shape : shapes) {
            for (float z : {0.0f, 90.0f, 180.0f, 270.0f}) {
                shape->GetTransform().SetLocalEulerAngles({0, 0, z});
                ASSERT_EQ(checker->FitsOnSyncedBoard(*shape), checker->CheckShapeCanbePlacedByScan(*shape))
                    << shape->id << " at " << z << " on board " << boardIndex;
            }
        }
    }
}

TEST_F(BlockShapesControllerTest, PearlsTurnDifferentShapesIntoSingleTiles) {
    Build();
    Offer(0, "O2");
    Offer(1, "1x1");
    Offer(2, "I3");
    // Two pearls meet two shapes that are not yet single tiles. If the one in slot 1 used up a
    // pearl, O2 or I3 would be left over.
    controller->ChangeRandomBlockShapeTo1x1({{0, 0, 0}, {10, 10, 0}});
    driver.StepSeconds(0.6);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Held(i), nullptr);
        EXPECT_EQ(HeldId(i), "1x1") << i;
        EXPECT_NEAR(Held(i)->GetTransform().LocalScale().x, 0.5f, 1e-4f);
    }
}

TEST_F(BlockShapesControllerTest, SurplusPearlsChangeNothingMore) {
    Build();
    Offer(0, "1x1");
    Offer(1, "T3");
    // Of three pearls one finds work, on T3. The others must neither fail nor put a shape into the
    // empty slot 2, and the new id is in place without stepping time.
    controller->ChangeRandomBlockShapeTo1x1({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});
    EXPECT_EQ(HeldId(0), "1x1");
    EXPECT_EQ(HeldId(1), "1x1");
    EXPECT_EQ(Held(2), nullptr);
}

TEST_F(BlockShapesControllerTest, PearlsNeedTheSingleTileInThePool) {
    // Set before Build, and without 1x1, so the controller has no single tile to swap in and must
    // leave the held shape alone.
    SpawnIds = {"O2", "I3"};
    Build();
    Offer(0, "O2");
    engine::LogCapture log;
    controller->ChangeRandomBlockShapeTo1x1({{0, 0, 0}});
    EXPECT_TRUE(log.Contains("Block 1x1 not found!"));
    EXPECT_EQ(HeldId(0), "O2");
}

TEST_F(BlockShapesControllerTest, RotateBoosterTurnsEveryHeldShape) {
    Build();
    EXPECT_EQ(controller->RotateAllBlockShape(), 0.0f);
    Offer(0, "L3");
    Offer(2, "T3", 90);
    // The empty row returned 0, a row with shapes 0.25. The turn is relative: L3 goes from 0 to
    // -90 and T3 from 90 to 0.
    EXPECT_EQ(controller->RotateAllBlockShape(), 0.25f);
    driver.StepSeconds(0.5);
    EXPECT_NEAR(Held(0)->GetTransform().LocalEulerAngles().z, -90.0f, 1e-3f);
    EXPECT_NEAR(Held(2)->GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(BlockShapesControllerTest, RerollDealsANewRowAndChecksLater) {
    Build();
    FillAllBut({});
    Offer(0, "L3");
    controller->GetNewBlockShapes();
    for (int i = 0; i < 3; ++i) EXPECT_NE(Held(i), nullptr);
    // On a full board an early check would already have counted a rescue, so zero here shows that
    // the check is put off.
    EXPECT_EQ(Rescues, 0);
    driver.StepSeconds(0.75);
    EXPECT_EQ(Rescues, 1);
}

} // namespace
} // namespace shapes_tests
