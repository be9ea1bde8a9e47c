/*
 * Checks how a puzzle and an optional starting shape become a board plan, without loading a scene.
 * Build returns hives, each a square of four cells, and single placements, and both name a cell by
 * one number, row times side plus column. Its random choices come from the shared generator, so a
 * test that compares two plans has to seed it again before the second. Beside the expected counts,
 * the tests hold Build to two rules: no cell is off the board or used twice, and a request too
 * large for the board is cut short.
 */
#include "engine/platform/Random.h"
#include "play/levels/PuzzleData.h"
#include "play/run/PuzzleBoardBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace {

using LevelDesign::LevelMode;
using Plan = PuzzleBoardBuilder::Plan;

// Sets the mode only. A mode that needs a config still has to be given one by the test, because
// the configs start out absent.
LevelDesign::PuzzleData Puzzle(LevelMode mode) {
    LevelDesign::PuzzleData puzzle;
    puzzle.Mode = mode;
    return puzzle;
}

LevelDesign::PuzzleData BeePuzzle(int hives) {
    LevelDesign::PuzzleData puzzle = Puzzle(LevelMode::CollectBee);
    puzzle.CollectBeeModeConfig.emplace();
    puzzle.CollectBeeModeConfig->HiveAmount = hives;
    return puzzle;
}

// Counts single placements only. Hive cells are kept in plan.Hives and do not appear here.
int CountOf(const Plan& plan, BlockID id) {
    return static_cast<int>(std::count_if(plan.Placements.begin(), plan.Placements.end(),
                                          [id](const auto& p) { return p.Id == id; }));
}

// Every cell of the plan is on the board and used at most once.
void ExpectDistinctCells(const Plan& plan, int side) {
    // Hives and placements share one set, so a placement on a hive cell is caught as well as two
    // placements on one cell. insert returns false in second when the cell is already there.
    std::set<int> seen;
    for (const auto& hive : plan.Hives)
        for (int cell : hive.Cells) EXPECT_TRUE(seen.insert(cell).second) << "cell " << cell << " used twice";
    for (const auto& placement : plan.Placements)
        EXPECT_TRUE(seen.insert(placement.Cell).second) << "cell " << placement.Cell << " used twice";
    for (int cell : seen) {
        EXPECT_GE(cell, 0);
        EXPECT_LT(cell, side * side);
    }
}

// Seeds the shared generator before each test, so the outcome does not depend on which tests ran
// earlier.
class PuzzleBoardBuilderTest : public ::testing::Test {
protected:
    PuzzleBoardBuilderTest() { engine::Random::Shared().Seed(5); }
};

TEST_F(PuzzleBoardBuilderTest, HivesAreSquaresThatNeverOverlapOverManySeeds) {
    // One seed could miss an overlap by luck, so the layout is checked for 40 different ones.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Shared().Seed(seed);
        const Plan plan = PuzzleBoardBuilder::Build(9, BeePuzzle(6), nullptr);
        ASSERT_FALSE(plan.Hives.empty());
        for (size_t i = 0; i < plan.Hives.size(); ++i) {
            const auto& hive = plan.Hives[i];
            // Ids are texts counted from "1" in the order of the list, without gaps.
            EXPECT_EQ(hive.Id, std::to_string(i + 1));
            ASSERT_EQ(hive.Cells.size(), 4u);
            const int corner = hive.Cells[0];
            // The first cell is the top left one and the rest follow from the side of 9. Corner
            // 30, at row 3 and column 3, gives 30, 31, 39 and 40.
            EXPECT_EQ(hive.Cells, (std::vector<int>{corner, corner + 1, corner + 9, corner + 10}));
            // Column 8 is the last one. A corner at cell 17 would take cell 18 as its right
            // neighbour, which is the start of the next row.
            EXPECT_LT(corner % 9, 8) << "a hive may not wrap around the row end";
        }
        ExpectDistinctCells(plan, 9);
    }
}

TEST_F(PuzzleBoardBuilderTest, HivesWithoutRoomAreSkippedAndHugeCountsEndQuickly) {
    // A 3x3 board has room for one hive at most: every corner touches every other.
    const Plan small = PuzzleBoardBuilder::Build(3, BeePuzzle(4), nullptr);
    // The four possible squares start at cells 0, 1, 3 and 4, and each contains the centre cell 4.
    // Four hives are asked for, and the three without room are dropped.
    EXPECT_EQ(small.Hives.size(), 1u);

    // A remote table asking for billions of hives must neither hang nor place a hive without cells.
    const Plan huge = PuzzleBoardBuilder::Build(9, BeePuzzle(INT_MAX), nullptr);
    // A side of 9 fits four squares of two cells with one cell left over, so 4 times 4 is the most
    // that can lie apart.
    EXPECT_LE(huge.Hives.size(), 16u);
    for (const auto& hive : huge.Hives) EXPECT_EQ(hive.Cells.size(), 4u);
    ExpectDistinctCells(huge, 9);
}

TEST_F(PuzzleBoardBuilderTest, GoalCellsFollowTheirEntriesInOrder) {
    LevelDesign::PuzzleData puzzle = Puzzle(LevelMode::RemoveBlock | LevelMode::TimeBomb | LevelMode::CollectStar);
    puzzle.RemoveBlockModeConfig.emplace();
    // Hit points first, then count: two cells of 3, none of 1 and one of 2. An entry with count 0
    // adds nothing and does not stop the ones after it.
    puzzle.RemoveBlockModeConfig->Blocks = std::vector<LevelDesign::BlockConfig>{{3, 2}, {1, 0}, {2, 1}};
    puzzle.TimeBombModeConfig.emplace();
    puzzle.TimeBombModeConfig->TimeBombs = std::vector<LevelDesign::TimeBombConfig>{{8, 2}};
    puzzle.CollectStarModeConfig.emplace();
    puzzle.CollectStarModeConfig->InitStars = 3;
    puzzle.InitNormalBlocks = 4;

    const Plan plan = PuzzleBoardBuilder::Build(9, puzzle, nullptr);
    // The sum follows the plan's order: two and one collect blocks, two bombs, three stars and
    // four plain blocks.
    ASSERT_EQ(plan.Placements.size(), 2u + 1u + 2u + 3u + 4u);
    std::vector<std::pair<BlockID, int>> kinds;
    for (const auto& p : plan.Placements) kinds.emplace_back(p.Id, p.Hp);
    // Only kind and hit points are compared, as the cells are random. Stars and plain blocks carry
    // 0 hit points.
    const std::vector<std::pair<BlockID, int>> expected{
        {BlockID::BlockCollect, 3}, {BlockID::BlockCollect, 3}, {BlockID::BlockCollect, 2},
        {BlockID::TimeBomb, 8},     {BlockID::TimeBomb, 8},     {BlockID::Star, 0},
        {BlockID::Star, 0},         {BlockID::Star, 0},         {BlockID::Block, 0},
        {BlockID::Block, 0},        {BlockID::Block, 0},        {BlockID::Block, 0}};
    EXPECT_EQ(kinds, expected);
    for (const auto& p : plan.Placements) {
        if (p.Id == BlockID::Block) {
            EXPECT_TRUE(p.SpriteTag.starts_with("Block")) << p.SpriteTag;
        }
    }
    ExpectDistinctCells(plan, 9);
}

TEST_F(PuzzleBoardBuilderTest, StarGoalWithoutInitialStarsStartsWithExactlyOne) {
    // A count of zero and a negative count are treated alike: a star goal needs at least one star
    // on the board to begin with.
    for (int initStars : {0, -2}) {
        LevelDesign::PuzzleData puzzle = Puzzle(LevelMode::CollectStar);
        puzzle.CollectStarModeConfig.emplace();
        puzzle.CollectStarModeConfig->InitStars = initStars;
        const Plan plan = PuzzleBoardBuilder::Build(9, puzzle, nullptr);
        EXPECT_EQ(CountOf(plan, BlockID::Star), 1) << "InitStars " << initStars;
        EXPECT_EQ(plan.Placements.size(), 1u);
    }
}

TEST_F(PuzzleBoardBuilderTest, PlacementsStopWhenTheBoardIsFull) {
    LevelDesign::PuzzleData puzzle = Puzzle(LevelMode::RemoveBlock);
    puzzle.RemoveBlockModeConfig.emplace();
    // Both counts are far above the 36 cells of a 6x6 board. The goal blocks come first and take
    // them all, so no plain block is placed, and Build has to stop at the full board rather than
    // count on.
    puzzle.RemoveBlockModeConfig->Blocks = std::vector<LevelDesign::BlockConfig>{{2, INT_MAX}};
    puzzle.InitNormalBlocks = INT_MAX;
    const Plan plan = PuzzleBoardBuilder::Build(6, puzzle, nullptr);
    EXPECT_EQ(plan.Placements.size(), 36u);
    EXPECT_EQ(CountOf(plan, BlockID::BlockCollect), 36);
    ExpectDistinctCells(plan, 6);
}

TEST_F(PuzzleBoardBuilderTest, PredefinedBlocksOffTheBoardOrOnTakenCellsAreSkipped) {
    LevelDesign::InitialShapePredefined shape;
    // Col, Row, ColorId: two off the board, one twice on the same cell, one with a colour out of range.
    shape.Blocks = {{0, 0, 3}, {9, 0, 1}, {0, -1, 1}, {0, 0, 5}, {8, 8, 12}};
    const Plan plan = PuzzleBoardBuilder::Build(9, Puzzle(LevelMode::Score), &shape);
    ASSERT_EQ(plan.Placements.size(), 2u);
    // The first block on a cell keeps it: cell 0 stays with colour 3, and the later entry with
    // colour 5 is dropped.
    EXPECT_EQ(plan.Placements[0].Cell, 0);
    EXPECT_EQ(plan.Placements[0].SpriteTag, "Block3");
    // Column 8 in row 8 is 8 times 9 plus 8, cell 80.
    EXPECT_EQ(plan.Placements[1].Cell, 80);
    const std::string& odd = plan.Placements[1].SpriteTag;
    // Colour 12 does not exist, but the block is kept and gets a colour from 1 to 6. "Block" and
    // one digit make 6 characters.
    ASSERT_EQ(odd.size(), 6u) << odd;
    EXPECT_GE(odd.back(), '1');
    EXPECT_LE(odd.back(), '6');
}

TEST_F(PuzzleBoardBuilderTest, PredefinedBlocksKeepClearOfHives) {
    LevelDesign::PuzzleData puzzle = BeePuzzle(1);
    // A trial build finds out where the hive lands with seed 5, which the fixture has just set.
    const Plan probe = PuzzleBoardBuilder::Build(9, puzzle, nullptr);
    ASSERT_EQ(probe.Hives.size(), 1u);

    LevelDesign::InitialShapePredefined shape;
    // Turns the cell number back into column and row, in the order the shape expects: cell 31
    // becomes column 4, row 3.
    for (int cell : probe.Hives[0].Cells) shape.Blocks.push_back({cell % 9, cell / 9, 2});
    // The same seed puts the hive on the same cells again, so all four predefined blocks aim at
    // taken cells. Without it the hive could land elsewhere and the blocks would be placed.
    engine::Random::Shared().Seed(5);
    const Plan plan = PuzzleBoardBuilder::Build(9, puzzle, &shape);
    EXPECT_EQ(plan.Hives[0].Cells, probe.Hives[0].Cells);
    EXPECT_TRUE(plan.Placements.empty());
}

TEST_F(PuzzleBoardBuilderTest, RandomStartingBoardAddsItsCountOfPlainBlocks) {
    LevelDesign::InitialShapeRandom shape;
    shape.MinCount = 5;
    shape.MaxCount = 7;
    std::set<size_t> counts;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random::Shared().Seed(seed);
        const Plan plan = PuzzleBoardBuilder::Build(9, Puzzle(LevelMode::Score), &shape);
        // A random starting board holds nothing but plain blocks, so their count equals the number
        // of placements.
        EXPECT_EQ(CountOf(plan, BlockID::Block), static_cast<int>(plan.Placements.size()));
        counts.insert(plan.Placements.size());
        ExpectDistinctCells(plan, 9);
    }
    // Both limits are included, and over 60 seeds each count from 5 to 7 has to turn up and no
    // other.
    EXPECT_EQ(counts, (std::set<size_t>{5, 6, 7}));
}

TEST_F(PuzzleBoardBuilderTest, APlainScorePuzzleStartsEmpty) {
    // A score goal needs no cells of its own, so without a starting shape nothing is put on the
    // board.
    const Plan plan = PuzzleBoardBuilder::Build(9, Puzzle(LevelMode::Score), nullptr);
    EXPECT_TRUE(plan.Hives.empty());
    EXPECT_TRUE(plan.Placements.empty());
}

} // namespace
