/*
 * Plays single turns in the loaded play scene and checks what each leaves behind: events, cells,
 * score, slots and panels. Most tests prepare the board, offer a chosen row, drag one shape
 * through the pointer and compare the journal with the board state. They run from the opening deal
 * through accepted and refused releases, line clears and a level-up to a new deal and a dead end.
 * Some results are read straight after the drag because they must hold at once; others are read
 * after stepping the clock, because shapes slide and panels wait.
 */
#include "PlaySceneFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "play/levels/LevelUpNotifyPopup.h"
#include "play/shapes/BlockTile.h"
#include "shell/ui/UIManager.h"

#include <algorithm>
#include <set>

namespace scene_tests {
namespace {

// Takes the first corner as the origin and only ever grows the size, so the box is right when that
// corner is the lowest on both axes, as in an unrotated, unmirrored rectangle. Corners (10, 20),
// (10, 60), (50, 60) and (50, 20) give x 10, y 20, width 40 and height 40.
engine::Rect WorldBox(const engine::Transform& t) {
    engine::Vector2 corners[4];
    t.WorldCorners(corners);
    engine::Rect box{corners[0].x, corners[0].y, 0, 0};
    for (const engine::Vector2& p : corners) {
        box.width = std::max(box.width, p.x - box.x);
        box.height = std::max(box.height, p.y - box.y);
    }
    return box;
}

// Shared edges count as inside, and there is no tolerance for rounding.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() && inner.YMax() <= outer.YMax();
}

TEST_F(PlaySceneFixture, StartsAClassicRunWithAnEmptyBoardAndAFullRow) {
    ASSERT_NE(board, nullptr);
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(tray, nullptr);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(board->currentGameMode, GameMode::Mode9x9Normal);
    EXPECT_EQ(levels->CurrentGameMode(), GameMode::Mode9x9Normal);
    ASSERT_EQ(board->BoardSize(), 9);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(levels->baseData.currentLvl, 1);
    EXPECT_FALSE(tray->blockShapesPool.empty()) << "the first inner level's shapes are dealt";
    for (int i = 0; i < PlayScene::SlotCount; ++i) {
        ASSERT_NE(Held(i), nullptr) << i;
        // The row must come from the pool dealt for this level, so each held shape is looked up by
        // id in the settings and then sought in that pool.
        EXPECT_TRUE(std::find(tray->blockShapesPool.begin(), tray->blockShapesPool.end(),
                              GamePlaySettings::Current()->FindShape(Held(i)->id)) != tray->blockShapesPool.end())
            << Held(i)->id;
    }
    // Every cell lies inside the board frame and the tray's shapes sit below the board.
    BoardGenerator* generator = One<BoardGenerator>();
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(generator->boardBorder.Get(), nullptr);
    const engine::Rect frame = WorldBox(generator->boardBorder->GetTransform());
    for (const BlockList& row : board->allRows)
        for (const Block* cell : row) EXPECT_TRUE(Inside(WorldBox(cell->GetTransform()), frame)) << cell->DictId;
    // Each resting shape's tiles lie in its own slot, below the board.
    for (int i = 0; i < PlayScene::SlotCount; ++i) {
        const engine::Rect slot = WorldBox(Slot(i).GetTransform());
        // World y grows upwards, so a slot is below the board when its top edge is under the
        // frame's bottom edge.
        EXPECT_LT(slot.YMax(), frame.y) << "slot " << i;
        for (const BlockTile* tile : Held(i)->activeBlocks)
            EXPECT_TRUE(Inside(WorldBox(tile->GetTransform()), slot)) << Held(i)->id << " in slot " << i;
    }
}

// One drag and its expected outcome. The test expects the filled count to be the sum of filled and
// covered, so the two lists must not overlap and no case may complete a line. A refused release
// has an empty covered list and a score of 0.
struct ReleaseCase {
    const char* name;
    std::string shape;
    Cells filled;
    // Cell under the first tile; a negative row releases above the board.
    std::pair<int, int> target;
    bool placed;
    Cells covered;
    int score;
};

class PlaySceneReleaseTest : public PlaySceneFixture, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PlaySceneReleaseTest, ReleaseRaisesBothEventsAndPlacesOrSendsTheShapeHome) {
    const ReleaseCase& c = GetParam();
    Fill(c.filled);
    Offer({c.shape, "O2", "I2"});
    BlockShape& shape = *Held(0);
    // A placed shape is destroyed, which leaves the plain reference dangling. The weak handle
    // tells whether the shape still lives, and the refused branch asserts it before touching the
    // reference.
    engine::Weak<BlockShape> watched(&shape);
    // The fallback point is the middle of the 1080-wide screen and 40 units under its 1920 top,
    // away from any cell.
    const engine::Vector2 to = c.target.first >= 0 ? PointerFor(shape, c.target.first, c.target.second)
                                                   : engine::Vector2{540, 1880};
    journal.Clear();

    DragFromSlot(0, to);

    // A refused release raises the same pair of events as an accepted one; only IsPlaced in the
    // finish payload tells them apart.
    EXPECT_EQ(journal.Events, (std::vector<std::string>{"ON_BEGIN_PLACING_BLOCK", "ON_FINISH_PLACING_BLOCK"}));
    ASSERT_EQ(journal.Finished.size(), 1u);
    EXPECT_EQ(journal.Finished[0].BlockId, c.shape);
    EXPECT_EQ(journal.Finished[0].IsPlaced, c.placed);
    EXPECT_EQ(journal.Finished[0].BrokenBlocks, 0);
    for (auto [r, col] : c.covered) EXPECT_EQ(Cell(r, col).blockID, BlockID::Block) << r << "," << col;
    EXPECT_EQ(FilledCount(), static_cast<int>(c.filled.size() + c.covered.size()));
    EXPECT_EQ(Score(), c.score);

    // Gives a placed shape time to disappear and a refused one time to slide home and shrink back
    // to its resting size.
    driver.StepSeconds(0.5);
    if (c.placed) {
        EXPECT_FALSE(watched) << "a placed shape is gone";
        EXPECT_EQ(Held(0), nullptr) << "its slot waits until the row is empty";
        EXPECT_EQ(tray->GetTotalShapesPlaced(), 1);
    } else {
        ASSERT_TRUE(watched);
        EXPECT_EQ(Held(0), &shape) << "the shape is back in its slot";
        EXPECT_NEAR(shape.GetTransform().LocalPosition().x, 0, 0.01f);
        EXPECT_NEAR(shape.GetTransform().LocalPosition().y, 0, 0.01f);
        EXPECT_NEAR(shape.GetTransform().LocalScale().x, shape.ModeSettings().shapeInactiveSize, 0.01f);
        EXPECT_EQ(tray->GetTotalShapesPlaced(), 0);
        for (const BlockList& row : board->allRows)
            for (const Block* cell : row) EXPECT_FALSE(cell->IsHighlighting) << "no preview mark stays";
    }
}

// The I3 cases lie flat along a row. From (4, 3) the shape needs columns 3 to 5, so a tile at (4,
// 4) blocks its middle; from (2, 7) it would need columns 7 to 9, but the last column is 8.
INSTANTIATE_TEST_SUITE_P(
    Releases, PlaySceneReleaseTest,
    ::testing::Values(
        // Three tiles earn three placement points.
        ReleaseCase{"Placement", "I3", {}, {4, 3}, true, {{4, 3}, {4, 4}, {4, 5}}, 3},
        ReleaseCase{"OverAnOccupiedCell", "I3", {{4, 4}}, {4, 3}, false, {}, 0},
        ReleaseCase{"PartlyOffTheBoard", "I3", {}, {2, 7}, false, {}, 0},
        ReleaseCase{"AboveTheBoard", "O2", {}, {-1, -1}, false, {}, 0}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(PlaySceneFixture, APlacementCompletingARowAndAColumnClearsThemInOnePass) {
    // Row 4 and column 4 are filled except for their crossing, 16 cells in all, so one tile at (4,
    // 4) completes both. The extra tile at (0, 0) lies on neither line and shows that the clear
    // does not spread.
    Cells setUp;
    for (int i = 0; i < 9; ++i)
        if (i != 4) {
            setUp.push_back({4, i});
            setUp.push_back({i, 4});
        }
    setUp.push_back({0, 0});
    Fill(setUp);
    Offer({"1x1", "O2", "I2"});
    journal.Clear();

    DragFromSlot(0, PointerFor(*Held(0), 4, 4));

    // Begin, one break per cleared cell, then finish.
    ASSERT_EQ(journal.Events.size(), 19u);
    EXPECT_EQ(journal.Events.front(), "ON_BEGIN_PLACING_BLOCK");
    EXPECT_EQ(journal.Events.back(), "ON_FINISH_PLACING_BLOCK");
    EXPECT_EQ(std::count(journal.Events.begin(), journal.Events.end(), "ON_BLOCK_BREAK"), 17);
    // Cell ids are row * 100 + column, so (4, 7) is 407. The crossing, 404, is inserted twice but
    // kept once, which leaves 9 + 9 - 1 = 17 ids.
    std::set<int> expected;
    for (int i = 0; i < 9; ++i) {
        expected.insert(4 * 100 + i);
        expected.insert(i * 100 + 4);
    }
    EXPECT_EQ(std::set<int>(journal.Broken.begin(), journal.Broken.end()), expected);
    // The set comparison above would hide a repeated break, so the raw list's length is checked as
    // well.
    EXPECT_EQ(journal.Broken.size(), 17u) << "the crossing cell breaks once";
    ASSERT_EQ(journal.Finished.size(), 1u);
    EXPECT_TRUE(journal.Finished[0].IsPlaced);
    EXPECT_EQ(journal.Finished[0].BrokenBlocks, 17);

    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(Cell(4, i).IsAvailable()) << "row cell " << i;
        EXPECT_TRUE(Cell(i, 4).IsAvailable()) << "column cell " << i;
    }
    EXPECT_EQ(Cell(0, 0).blockID, BlockID::Block) << "a cell off the lines stays";
    EXPECT_EQ(FilledCount(), 1);
    // Two lines opening a streak: 100 + 150, and one point for the single tile.
    EXPECT_EQ(Score(), 251);
    EXPECT_EQ(levels->baseData.currentCombo, 2);
}

TEST_F(PlaySceneFixture, AClearThatReachesTheNextInnerLevelSpawnsItsGemAndAnnouncesTheNewKind) {
    engine::Preferences::Instance().SetInt("gem_tutorial", 1);
    auto* popup = UIManager::Instance()->FindGroup<LevelUpNotifyPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->IsOpen());
    // Leaves the run 20 points short of the next inner level. The single tile is worth only 1
    // point, so it is the completed row that has to carry the score over the threshold.
    const int required = levels->levelupData.front().nextLvlRequiredPoints;
    levels->IncreaseDirectedPoints(required - 20);
    Cells row;
    for (int c = 1; c < 9; ++c) row.push_back({4, c});
    Fill(row);
    Offer({"1x1", "O2", "I2"});

    DragFromSlot(0, PointerFor(*Held(0), 4, 0));

    EXPECT_EQ(levels->baseData.currentLvl, 2);
    // The first inner level's last gem falls due with the level-up and lands on the board at once.
    const auto firstLevelGems = levels->levelupData.front().gemsSpawn;
    ASSERT_FALSE(firstLevelGems.empty());
    // The gem expected is the last id of the level's first spawn entry. It is counted over the
    // whole board because its cell is not fixed.
    const BlockID due = firstLevelGems.front().ids.back();
    int gems = 0;
    for (const BlockList& line : board->allRows)
        for (const Block* cell : line) gems += cell->blockID == due ? 1 : 0;
    EXPECT_EQ(gems, 1);
    EXPECT_TRUE(popup->IsOpen()) << "the second inner level brings a gem kind not seen in this run";
    EXPECT_EQ(popup->txtNewLevelValue->GetText(), "2");
}

TEST_F(PlaySceneFixture, TheRowIsDealtAgainOnceItsThirdShapeIsPlaced) {
    Offer({"1x1", "I2", "O2"});
    // The targets keep the three shapes apart and far from completing a line, so the score is just
    // the tiles placed: 1 + 2 + 4 = 7.
    const std::vector<std::pair<int, int>> targets{{0, 0}, {2, 2}, {6, 6}};
    for (int i = 0; i < 3; ++i) {
        DragFromSlot(i, PointerFor(*Held(i), targets[static_cast<size_t>(i)].first,
                                   targets[static_cast<size_t>(i)].second));
        driver.StepSeconds(0.3);
        // Not checked after the third drag, since an empty row is dealt again and its slots may
        // already hold new shapes.
        if (i < 2) {
            EXPECT_EQ(Held(i), nullptr) << "slot " << i << " stays empty while others hold shapes";
            EXPECT_NE(Held(2), nullptr);
        }
    }
    EXPECT_EQ(FilledCount(), 1 + 2 + 4);
    EXPECT_EQ(Score(), 7);
    EXPECT_EQ(tray->GetTotalShapesPlaced(), 3);

    driver.StepSeconds(1);
    for (int i = 0; i < PlayScene::SlotCount; ++i) {
        ASSERT_NE(Held(i), nullptr) << "slot " << i << " is dealt again";
        EXPECT_NEAR(Held(i)->GetTransform().LocalPosition().x, 0, 0.01f) << "and the new shape has slid home";
    }

    // A dealt shape is playable like the first ones.
    journal.Clear();
    // Which shape is dealt here, and so whether it fits at (3, 0), depends on the fixture's seed
    // and the draws made so far. The id in the failure message is read only when the shape was not
    // placed, while it still exists.
    BlockShape& dealt = *Held(0);
    DragFromSlot(0, PointerFor(dealt, 3, 0));
    ASSERT_EQ(journal.Finished.size(), 1u);
    EXPECT_TRUE(journal.Finished[0].IsPlaced) << dealt.id;
}

TEST_F(PlaySceneFixture, WhenNoShapeFitsTheRowIsDimmedAndTheRescuePathStarts) {
    // A checkerboard: no two free cells touch and no line is near complete.
    Cells checker;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if ((r + c) % 2 == 0) checker.push_back({r, c});
    // This fills 41 of the 81 cells and leaves each free cell alone among filled neighbours, so
    // only a single tile can fit.
    Fill(checker);
    Offer({"O3", "1x1", ""});
    journal.Clear();

    // Row 0 then has 6 of its 9 cells filled, so nothing clears to make room. O3 stays in its
    // slot, so the row is not dealt again and the run is at a dead end.
    DragFromSlot(1, PointerFor(*Held(1), 0, 1));

    ASSERT_EQ(journal.Finished.size(), 1u);
    EXPECT_TRUE(journal.Finished[0].IsPlaced);
    // The dead end is announced after the finish event, once the placed tile counts as part of the
    // board.
    EXPECT_EQ(journal.Events.back(), "ON_HAVE_SHAPE_CAN_NOT_BE_PLACED");
    EXPECT_TRUE(run->isOnRescue);
    ASSERT_NE(Held(0), nullptr);
    auto* group = Held(0)->GetGameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha, 0.5f);

    // The reason shows; with no rewarded ad ready the run waits on the game-over panel.
    const int filled = FilledCount();
    driver.StepSeconds(1.6);
    EXPECT_FALSE(run->isOnRescue);
    EXPECT_TRUE(RunScreens::GameOverPanelShown());
    // The extra seconds show that the run stays put behind the panel: no cell changes, the shape
    // that did not fit is kept, and the emptied slot is not refilled.
    driver.StepSeconds(3);
    EXPECT_EQ(FilledCount(), filled);
    EXPECT_NE(Held(0), nullptr);
    EXPECT_EQ(Held(1), nullptr);
}

} // namespace
} // namespace scene_tests
