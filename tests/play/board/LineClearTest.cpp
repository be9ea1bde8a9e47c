/*
 * Checks which cells a drop clears, in what order they break and what a preview marks. A test
 * builds the board, fills cells, then drops, previews or breaks; the cells it passes to Drop are
 * already filled. Results are read from the returned cell count, the break events in recorder and
 * the Scores entries. Events name a cell as row * 100 + column, so 504 is row 5, column 4. Two
 * parameterized suites cover gem effects, first for a single gem and then for a chain of gems in
 * several game modes.
 */
#include "BoardFixture.h"

#include <algorithm>

namespace board_tests {
namespace {

using LineClearTest = BoardFixture;

TEST_F(LineClearTest, RowAndColumnThroughOneCellClearSeventeenCellsAsTwoLines) {
    Build();
    FillRow(4);
    FillColumn(4);
    EXPECT_EQ(Drop({{4, 4}}), 17);

    // The row first, then the column without the crossing cell.
    std::vector<Break> expected;
    // The crossing cell (4,4) breaks with the row, so the column adds 8 more: 9 + 8 = 17 cells,
    // scored as two lines.
    for (int c = 0; c < 9; ++c) expected.push_back({BlockID::Block, 400 + c});
    for (int r = 0; r < 9; ++r)
        if (r != 4) expected.push_back({BlockID::Block, r * 100 + 4});
    EXPECT_EQ(recorder.Breaks, expected);
    EXPECT_TRUE(board->BoardGridIsEmpty());
    ASSERT_EQ(Scores.size(), 1u);
    EXPECT_EQ(Scores[0].Lines, 2);
}

// Both rows are full, but the dropped cell lies in row 0, so row 8 keeps its 9 blocks. A full line
// stays on the board when no dropped cell is part of it.
TEST_F(LineClearTest, OnlyLinesThroughTheDroppedCellsAreExamined) {
    Build();
    FillRow(0);
    FillRow(8);
    EXPECT_EQ(Drop({{0, 3}}), 9);
    EXPECT_EQ(Count(BlockID::Block), 9);
}

TEST_F(LineClearTest, FullSubGridClearsOnlyWhenEnabled) {
    Build();
    // The false pass leaves all 9 blocks in place; the true pass fills the same cells again and
    // ends with none.
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        for (int r = 0; r < 3; ++r)
            for (int c = 3; c < 6; ++c) Fill(r, c);
        board->Enable3X3(enabled);
        EXPECT_EQ(Drop({{1, 4}}), enabled ? 9 : 0);
        EXPECT_EQ(Count(BlockID::Block), enabled ? 0 : 9);
    }
}

struct EffectCase {
    const char* Name;
    BlockID Gem;
    int Row;
    int Column;
    // A cell reached twice is listed twice: the Sapphire's row and column give 9 + 9 = 18 entries
    // for 17 cells, as its own cell is in both.
    size_t Cells; // listed by the effect, duplicates included
    size_t Distinct;
};

class GemEffectTest : public BoardFixture, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(GemEffectTest, ReachesItsCellsInClassicOnly) {
    const EffectCase& c = GetParam();
    Build(GameMode::Mode9x9Normal);
    Block& gem = Cell(c.Row, c.Column);
    gem.PlaceBlock(c.Gem, true);
    BlockList cells = gem.GetBreakingBlocksEffected(GameMode::Mode9x9Normal);
    EXPECT_EQ(cells.size(), c.Cells);
    // std::unique drops only adjacent equals, so the list must be sorted first. The distance to
    // the end it returns is the distinct count; the list itself keeps its size.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(static_cast<size_t>(std::unique(cells.begin(), cells.end()) - cells.begin()), c.Distinct);
    for (GameMode other : {GameMode::Mode9X9LevelBase, GameMode::DailyPuzzle, GameMode::Tutorial})
        EXPECT_TRUE(gem.GetBreakingBlocksEffected(other).empty());
}

// A Gold lists its neighbours without itself, hence 3, 5 or 8 by position. RubyC and RubyR cover
// their own line and those beside it: 27 cells inside the board, 18 at an edge where one line is
// missing.
INSTANTIATE_TEST_SUITE_P(
    Gems, GemEffectTest,
    ::testing::Values(EffectCase{"SapphireRowAndColumn", BlockID::Sapphire, 4, 4, 18, 17},
                      EffectCase{"GoldCorner", BlockID::Gold, 0, 0, 3, 3},
                      EffectCase{"GoldEdge", BlockID::Gold, 0, 4, 5, 5},
                      EffectCase{"GoldMiddle", BlockID::Gold, 4, 4, 8, 8},
                      EffectCase{"RubyColumnAtLeftEdge", BlockID::RubyC, 3, 0, 18, 18},
                      EffectCase{"RubyRowAtBottom", BlockID::RubyR, 8, 3, 18, 18},
                      EffectCase{"RubyRowInside", BlockID::RubyR, 4, 3, 27, 27},
                      EffectCase{"DiamondMiddle", BlockID::Diamond, 4, 4, 26, 21},
                      EffectCase{"PearlNone", BlockID::Pearl, 4, 4, 0, 0},
                      EffectCase{"PlainNone", BlockID::Block, 4, 4, 0, 0}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.Name); });

struct ChainCase {
    GameMode Mode;
    // Includes empty cells that the chain reaches, whereas Lines rests on the filled ones.
    int Broken;
    int Lines;
};

class GemChainTest : public BoardFixture, public ::testing::WithParamInterface<ChainCase> {};

// Row 0 holds a Sapphire at column 4; a Gold sits further down that column.
TEST_P(GemChainTest, CompletedRowFiresTheChainInClassicOnly) {
    const ChainCase& c = GetParam();
    Build(c.Mode);
    Fill(8, 8); // keeps the journey board from emptying
    FillRow(0);
    Fill(0, 4, BlockID::Sapphire);
    Fill(5, 4, BlockID::Gold);
    EXPECT_EQ(Drop({{0, 0}}), c.Broken);
    ASSERT_EQ(Scores.size(), 1u);
    EXPECT_EQ(Scores[0].Lines, c.Lines);
    // The other modes clear just the 9 cells of row 0 and leave the Gold standing, so the chain
    // checks further down apply to classic alone.
    const bool chained = c.Mode == GameMode::Mode9x9Normal;
    EXPECT_EQ(Cell(5, 4).blockID, chained ? BlockID::Empty : BlockID::Gold);
    EXPECT_EQ(Cell(8, 8).blockID, BlockID::Block); // outside every effect
    if (!chained) {
        EXPECT_EQ(recorder.Breaks.size(), 9u);
        return;
    }
    // Empty cells the chain reaches raise their break too, with Empty.
    const auto empties = std::count_if(recorder.Breaks.begin(), recorder.Breaks.end(),
                                       [](const Break& b) { return b.Id == BlockID::Empty; });
    // The 10 filled cells are row 0 and the Gold; the other 13 of the 23 were already empty when
    // the chain reached them.
    EXPECT_EQ(empties, 23 - 10);
    // The Gold breaks where its column reaches it, before its own neighbours.
    auto gold = std::find(recorder.Breaks.begin(), recorder.Breaks.end(), Break{BlockID::Gold, 504});
    // Cell (5,3) lies off column 4, so it is the Gold's own effect that reaches it, and its event
    // has to follow the Gold's.
    auto neighbour = std::find(recorder.Breaks.begin(), recorder.Breaks.end(), Break{BlockID::Empty, 503});
    EXPECT_LT(gold, neighbour);
}

INSTANTIATE_TEST_SUITE_P(Modes, GemChainTest,
                         // Classic: row 9 + column 8 more + Gold's neighbours off the column 6 = 23 cells; the
                         // 10 filled ones make one line.
                         ::testing::Values(ChainCase{GameMode::Mode9x9Normal, 23, 1},
                                           ChainCase{GameMode::Mode9X9LevelBase, 9, 1},
                                           ChainCase{GameMode::DailyPuzzle, 9, 1}));

TEST_F(LineClearTest, BreakReasonKeepsTheHighestCause) {
    Build();
    FillRow(0);
    Fill(0, 4, BlockID::Sapphire);
    Fill(1, 4, BlockID::Gold);
    // Asks for the set directly instead of dropping, so the reason of each cell can be read before
    // anything breaks. Find takes the row * 100 + column number.
    BreakingBlockSet set = board->GetBreakingBlocks({&Cell(0, 0)});
    // Entered by the row (1), reached again by the Sapphire's row (2) and the Gold's effect (3).
    ASSERT_NE(set.Find(3), nullptr);
    // (0,3) touches the Gold at (1,4) and takes its reason; (0,0) does not touch it and stays with
    // the Sapphire's.
    EXPECT_EQ(set.Find(3)->breakReason, static_cast<int>(BlockID::Gold));
    EXPECT_EQ(set.Find(0)->breakReason, static_cast<int>(BlockID::Sapphire));
    // The Gold itself came in through the Sapphire's column; the row's later pass lowers nothing.
    EXPECT_EQ(set.Find(104)->breakReason, static_cast<int>(BlockID::Sapphire));
    EXPECT_EQ(set.Find(8)->breakReason, static_cast<int>(BlockID::Sapphire));
    // Row 0, the Gold, its 5 neighbours outside row 0 and the 6 cells of column 4 from row 3 down
    // make 21. (2,4) is among the neighbours and is not counted again.
    EXPECT_EQ(set.Count(), 9u + 1 + 5 + 6);
    EXPECT_TRUE(board->allRows[0][0]->blockID == BlockID::Block); // building the set changes nothing
}

TEST_F(LineClearTest, RemoveBlockInACompletedRowLosesOneHitPerClear) {
    Build();
    FillRow(2);
    Cell(2, 5).PlaceBlock(BlockID::BlockCollect, 2, true);
    // The return value includes the cell that was merely hit, so it is 9 although just 8 break
    // events are raised.
    EXPECT_EQ(Drop({{2, 0}}), 9);
    EXPECT_EQ(Cell(2, 5).blockID, BlockID::BlockCollect);
    EXPECT_EQ(Cell(2, 5).hp, 1);
    EXPECT_EQ(recorder.Breaks.size(), 8u);

    // Column 5 is left out because the surviving remove-block still occupies it and helps to
    // complete the row.
    for (int c = 0; c < 9; ++c)
        if (c != 5) Fill(2, c);
    Drop({{2, 0}});
    EXPECT_TRUE(Cell(2, 5).IsAvailable());
    // Events add up over both clears. The last one is column 8 of the second clear, and the
    // remove-block appears once, when its last hit point went.
    EXPECT_EQ(recorder.Breaks.back(), (Break{BlockID::Block, 208}));
    EXPECT_EQ(std::count(recorder.Breaks.begin(), recorder.Breaks.end(), Break{BlockID::BlockCollect, 205}), 1);
}

TEST_F(LineClearTest, PreviewMarksTheLinesTheDropWouldCompleteAndStops) {
    Build();
    for (int c = 1; c < 9; ++c) Fill(6, c);
    Block& under = Cell(6, 0);
    under.Highlight("", false); // the dragged shape's own cell
    // Row 6 is complete only because the highlighted (6,0) counts as filled. The return value is
    // the number of cells newly added to the preview, here all 9.
    EXPECT_EQ(board->CheckAndHighlightBreakingBlock({&under}, "Block5"), 9);
    EXPECT_EQ(board->highlightingBlocks.size(), 9u);
    EXPECT_EQ(Cell(6, 4).EfxSpriteTag(), "Block5");
    EXPECT_EQ(under.EfxSpriteTag(), ""); // kept its own mark
    // The same target again marks nothing new.
    EXPECT_EQ(board->CheckAndHighlightBreakingBlock({&under}, "Block5"), 0);

    // Undoes the whole preview, including the filled state of the shape's own cell, and breaks
    // nothing.
    board->StopHighlight();
    EXPECT_TRUE(board->highlightingBlocks.empty());
    EXPECT_FALSE(Cell(6, 4).IsHighlighting);
    EXPECT_FALSE(under.isFilled);
    EXPECT_TRUE(recorder.Breaks.empty());
}

TEST_F(LineClearTest, MovingThePreviewResetsCellsThatLeftTheSet) {
    Build();
    for (int c = 1; c < 9; ++c) Fill(6, c);
    for (int c = 1; c < 9; ++c) Fill(7, c);
    Cell(6, 0).Highlight("", false);
    board->CheckAndHighlightBreakingBlock({&Cell(6, 0)}, "Block1");
    Cell(6, 0).Reset();
    Cell(7, 0).Highlight("", false);
    // There is no StopHighlight in between: the call itself drops row 6 from the preview and adds
    // row 7, so the set holds 9 cells and not 18.
    EXPECT_EQ(board->CheckAndHighlightBreakingBlock({&Cell(7, 0)}, "Block2"), 9);
    EXPECT_FALSE(Cell(6, 3).IsHighlighting);
    EXPECT_TRUE(Cell(7, 3).IsHighlighting);
    EXPECT_EQ(board->highlightingBlocks.size(), 9u);
}

TEST_F(LineClearTest, BoosterBreakHitsTheGivenFilledCellsWithTheirChains) {
    Build();
    Fill(3, 3);
    Fill(3, 4, BlockID::Gold);
    // The empty (7,7) is passed in directly and skipped, though empty cells reached by a chain do
    // raise events. That leaves 2 given cells + 7 further neighbours = 9.
    board->BreakBlocks({&Cell(3, 3), &Cell(3, 4), &Cell(7, 7)}, true);
    // The Gold's eight neighbours break too (one of them is (3,3), already in).
    EXPECT_EQ(recorder.Breaks.size(), 9u);
    EXPECT_EQ(recorder.Breaks.front(), (Break{BlockID::Block, 303}));
    EXPECT_TRUE(Cell(7, 7).IsAvailable());
    EXPECT_TRUE(board->BoardGridIsEmpty());
}

} // namespace
} // namespace board_tests
