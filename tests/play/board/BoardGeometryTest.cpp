/*
 * Checks the shape of the generated board: cell and sub-grid counts, names and keys, positions on
 * screen, and the search for the cell under a point. Each test builds a board from a settings
 * record or the defaults and compares it with figures worked out by hand. The last test uses the
 * colliders as an independent answer and compares the board's own point search with them over a
 * fine raster of points.
 */
#include "BoardFixture.h"

#include "engine/input/BoxCollider2D.h"
#include "engine/input/Physics2D.h"
#include "engine/scene/Transform.h"

namespace board_tests {
namespace {

// The first two fields are the raw values of the settings record, the rest the board expected from
// them. Sub-grid value 0 stands for a side of 3 cells and 1 for a side of 4.
struct SizeCase {
    int BoardSizeValue;
    int SubGridValue;
    int Cells;
    int SubGridSide;
    std::vector<int> MiddleLines;
};

class BoardSizeTest : public BoardFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BoardSizeTest, BuildsTheBoardTheRecordAsksFor) {
    const SizeCase& c = GetParam();
    GameModeSettings settings;
    settings.boardSize = c.BoardSizeValue;
    settings.subGridSize = c.SubGridValue;
    Build(GameMode::Mode9x9Normal, &settings);

    ASSERT_EQ(board->BoardSize(), c.Cells);
    ASSERT_EQ(board->allColumns.size(), static_cast<size_t>(c.Cells));
    // With 12 cells and a side of 4 there are 3 sub-grids per row, so 9 in all with 16 cells each.
    // In the case with side 9 a single grid holds all 81 cells.
    const int perRow = c.Cells / c.SubGridSide;
    EXPECT_EQ(board->subGridSize, c.SubGridSide);
    EXPECT_EQ(board->subGridBlocksPerRow, perRow);
    ASSERT_EQ(board->allGrids.size(), static_cast<size_t>(perRow * perRow));
    for (const BlockList& grid : board->allGrids)
        EXPECT_EQ(grid.size(), static_cast<size_t>(c.SubGridSide * c.SubGridSide));
    // Three lines are asked for, starting at (cells - 3) / 2 rounded down: 9 gives 3, 4, 5. On an
    // even board the middle is not exact, and the lines lie nearer the start, as with 6, which
    // gives 1, 2, 3.
    EXPECT_EQ(board->GetMiddleLinesFromGrid(3), c.MiddleLines);
}

INSTANTIATE_TEST_SUITE_P(Records, BoardSizeTest,
                         ::testing::Values(SizeCase{BoardSize_6X6, 0, 6, 3, {1, 2, 3}},
                                           SizeCase{BoardSize_8X8, 1, 8, 4, {2, 3, 4}},
                                           SizeCase{BoardSize_9X9, 0, 9, 3, {3, 4, 5}},
                                           SizeCase{BoardSize_12X12, 1, 12, 4, {4, 5, 6}},
                                           // Unknown values read as 9 cells; an unknown sub-grid value as one grid.
                                           SizeCase{7, 0, 9, 3, {3, 4, 5}},
                                           SizeCase{BoardSize_9X9, 5, 9, 9, {3, 4, 5}}));

// The rows include mirrored pairs such as 5, 4 and 4, 5, so swapping row and column anywhere would
// show.
struct CellCase {
    int Row;
    int Column;
    const char* Name;
    int DictId;
    int GridId;
};

class CellCoordinatesTest : public BoardFixture, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellCoordinatesTest, NamesAndKeysFollowTheRowAndColumn) {
    const CellCase& c = GetParam();
    Build();
    Block& cell = Cell(c.Row, c.Column);
    EXPECT_EQ(cell.GetGameObject().Name(), c.Name);
    EXPECT_EQ(cell.RowId, c.Row);
    EXPECT_EQ(cell.ColumnId, c.Column);
    EXPECT_EQ(cell.DictId, c.DictId);
    // Sub-grids are numbered along the rows, row / 3 x 3 + column / 3 in whole numbers: cell 2, 6
    // is in grid 2 and cell 6, 2 in grid 6.
    EXPECT_EQ(cell.GridId, c.GridId);
    // Every line list holds the same shared cell.
    EXPECT_EQ(board->GetEntireColumn(c.Column)[static_cast<size_t>(c.Row)], &cell);
    // GridId must also work as the index of the sub-grid list that contains the cell.
    const BlockList& grid = board->GetEntireGrid(c.GridId);
    EXPECT_NE(std::find(grid.begin(), grid.end(), &cell), grid.end());
}

INSTANTIATE_TEST_SUITE_P(NineByNine, CellCoordinatesTest,
                         ::testing::Values(CellCase{0, 0, "block-00", 0, 0}, CellCase{8, 8, "block-88", 808, 8},
                                           // DictId is column + row x 100.
                                           CellCase{5, 4, "block-54", 504, 4}, CellCase{4, 5, "block-45", 405, 4},
                                           CellCase{2, 6, "block-26", 206, 2},
                                           CellCase{6, 2, "block-62", 602, 6}));

TEST_F(BoardFixture, LaysCellsOutRowZeroAtTheTopWithSubGridGaps) {
    GameModeSettings settings;
    settings.blockSize = 100;
    settings.blockSpace = 2;
    settings.subGridSpace = 10;
    settings.boardGridThickness = 20;
    Build(GameMode::Mode9x9Normal, &settings);

    // W = 9 x 100 + 8 x 2 + 2 x 10 = 936.
    EXPECT_FLOAT_EQ(generator->GetGridSizeWithoutBorder(100, 9), 936);
    // The border adds the thickness of 20 once to the whole width, 936 + 20.
    EXPECT_FLOAT_EQ(generator->GetGridSize(100, 9), 956);
    // The start is the centre of the first cell, not its edge: -936 / 2 + 100 / 2 = -418.
    // Vertically the sign is reversed because row zero is at the top.
    EXPECT_FLOAT_EQ(generator->GetStartPointX(100, 9), -418);
    EXPECT_FLOAT_EQ(generator->GetStartPointY(100, 9), 418);

    const engine::Vector3 first = Cell(0, 0).GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(first.x, -418);
    EXPECT_FLOAT_EQ(first.y, 418);
    // Within a sub-grid cells are b + g apart; across a sub-grid border the gap grows by subGridSpace.
    EXPECT_FLOAT_EQ(Cell(0, 1).GetTransform().LocalPosition().x - first.x, 102);
    // Columns 2 and 3 lie in different sub-grids, so the step is 100 + 2 + 10. Downwards the same
    // step is negative.
    EXPECT_FLOAT_EQ(Cell(0, 3).GetTransform().LocalPosition().x - Cell(0, 2).GetTransform().LocalPosition().x, 112);
    EXPECT_FLOAT_EQ(Cell(3, 0).GetTransform().LocalPosition().y - Cell(2, 0).GetTransform().LocalPosition().y, -112);
    // Eight steps of 102 and two sub-grid gaps of 10 lead from -418 to 418, so the layout is
    // symmetric about the centre.
    EXPECT_FLOAT_EQ(Cell(8, 8).GetTransform().LocalPosition().x, 418);
    EXPECT_FLOAT_EQ(Cell(8, 8).GetTransform().LocalPosition().y, -418);
    // The collider is one unit smaller than the cell, which leaves a strip between neighbours that
    // belongs to neither.
    EXPECT_FLOAT_EQ(Cell(4, 4).thisCollider->Size.x, 99);
}

TEST_F(BoardFixture, ResetDestroysTheCellsAndForgetsTheLists) {
    Build();
    board->ResetGame();
    // A frame is run before the children are counted. The lists must be empty as well, or they
    // would still point at destroyed cells.
    driver.Step();
    EXPECT_EQ(boardObject->ChildCount(), 0u);
    EXPECT_TRUE(board->allRows.empty());
    EXPECT_TRUE(board->allGrids.empty());
    EXPECT_EQ(board->GetRandomEmptyBlock(), nullptr);
}

// The target cell is found by the grid's arithmetic; it must be the cell the
// colliders name for every point: in cells, in the gaps between cells and
// sub-grids, over filled cells, outside the board, however the board is
// turned or scaled.
TEST_F(BoardFixture, TheCellUnderAPointIsTheOneItsCollidersName) {
    struct Case {
        int BoardSizeValue;
        float Turn;
        float Scale;
    };
    for (const Case c : {Case{BoardSize_9X9, 0, 1}, Case{BoardSize_8X8, 0, 0.75f}, Case{BoardSize_6X6, 12, 1.3f}}) {
        SCOPED_TRACE(c.BoardSizeValue);
        GameModeSettings settings;
        settings.boardSize = c.BoardSizeValue;
        // The board of the previous case is removed and a frame run before the next is built, so
        // its colliders cannot answer for the new one. On the first pass there is nothing to
        // remove.
        generator->ResetGame();
        driver.Step();
        Build(GameMode::Mode9x9Normal, &settings);
        // Turn, scale and an offset from the origin are applied after the cells are laid out, so
        // the point search has to take the board's transform into account and not just the layout
        // figures.
        boardObject->GetTransform().SetLocalEulerAngles({0, 0, c.Turn});
        boardObject->GetTransform().SetLocalScale({c.Scale, c.Scale, 1});
        boardObject->GetTransform().SetAnchoredPosition({37, -21});
        // Filled cells have their collider switched off, so over these two the board must find no
        // cell either.
        Fill(1, 1);
        Fill(2, 3);
        const engine::Vector2 centre = boardObject->GetTransform().Position().XY();
        // Half the width of the cells alone would be a factor of 0.5. With 0.6 the raster runs
        // past that, to bring in points outside the board.
        const float reach = 0.6f * static_cast<float>(board->BoardSize()) * settings.blockSize * c.Scale;
        int cells = 0;
        for (float y = -reach; y <= reach; y += 7.3f)
            for (float x = -reach; x <= reach; x += 7.3f) {
                const engine::Vector2 point = centre + engine::Vector2{x, y};
                engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(driver.Runtime, point);
                Block* expected = hit != nullptr ? hit->GetGameObject().GetComponent<Block>() : nullptr;
                // Stops at the first mismatch and prints its offset from the board's centre,
                // rather than reporting thousands of points.
                ASSERT_EQ(board->GetBlockAtPosition(point), expected) << "at " << x << ", " << y;
                if (expected != nullptr) ++cells;
            }
        // Without this the test would also pass if both searches found nothing anywhere.
        EXPECT_GT(cells, 100) << "the points must cover the board";
    }
}

} // namespace
} // namespace board_tests
