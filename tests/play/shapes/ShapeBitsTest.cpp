/*
 * Checks the bit-based fit test of ShapeBits against hand-drawn cases and against slower
 * cell-by-cell scans. Text pictures become a ShapeTemplate through Shape and a BoardBits through
 * Board; '#' is a tile in a shape but a taken cell on a board. The drawn cases pin down turning
 * and the edges of the board, where a shifted bit pattern could wrongly join rows. The random
 * boards then compare both the yes-or-no answer and the number of anchors for the shipped shapes.
 */
#include "engine/platform/Random.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/shapes/ShapeBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Offsets = std::vector<ShapeBits::Offset>;

// Takes its list by value, so the caller's order is kept, and lets two offset lists be compared
// without caring in which order the tiles were produced.
Offsets Sorted(Offsets tiles) {
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// Needs at least one row, and rows of equal length: the column count is read from the first row
// alone, while the tiles of every row are appended.
ShapeTemplate Shape(std::vector<std::string> rows) {
    ShapeTemplate shape;
    shape.id = "test";
    shape.rowSize = static_cast<int>(rows.size());
    shape.columnSize = static_cast<int>(rows.front().size());
    // The tiles are appended below, so the list has to start empty for tile (r, c) to sit at index
    // r * columnSize + c.
    shape.tiles.clear();
    for (const std::string& row : rows)
        for (char c : row) shape.tiles.push_back(c == '#');
    return shape;
}

// Free cells drawn as text, '.' free and '#' taken.
BoardBits Board(std::vector<std::string> rows) {
    // The side is the number of rows, so a picture has to be square.
    BoardBits board(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c)
            board.SetFree(r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == '.');
    return board;
}

// Each pass clears the lowest set bit, so the loop runs once per bit: 1100 becomes 1000, then 0,
// and the count is 2.
int CountBits(BoardBits::Word word) {
    int n = 0;
    for (; word != 0; word &= word - 1) ++n;
    return n;
}

// Tries every cell as the shape's origin. Near the right and bottom edges r + dr and c + dc run
// past the side, so the count relies on IsFree answering false there.
int NaiveAnchorCount(const ShapeBits& shape, const BoardBits& board) {
    int n = 0;
    for (int r = 0; r < board.Side(); ++r)
        for (int c = 0; c < board.Side(); ++c) {
            bool fits = true;
            for (auto [dr, dc] : shape.Tiles()) fits = fits && board.IsFree(r + dr, c + dc);
            n += fits ? 1 : 0;
        }
    return n;
}

// The expected offsets are (row, column) pairs of the turned shape, moved so that its smallest row
// and column are 0.
struct TurnCase {
    const char* name;
    std::vector<std::string> rows;
    int quarterTurns;
    Offsets expected;
};

class ShapeBitsTurnTest : public ::testing::TestWithParam<TurnCase> {};

// Positive turns are counter-clockwise on the y-up screen, as the transform turns the shape.
TEST_P(ShapeBitsTurnTest, TurnsLikeTheTransform) {
    const TurnCase& c = GetParam();
    EXPECT_EQ(Sorted(ShapeBits::FromTemplate(Shape(c.rows), c.quarterTurns).Tiles()), Sorted(c.expected));
}

// On a shape of w columns one positive turn sends (r, c) to (w - 1 - c, r). For the corner, (0,0),
// (1,0), (1,1) become (1,0), (1,1), (0,1).
INSTANTIATE_TEST_SUITE_P(
    Orientations, ShapeBitsTurnTest,
    ::testing::Values(TurnCase{"BarUpright", {"###"}, 0, {{0, 0}, {0, 1}, {0, 2}}},
                      TurnCase{"BarQuarter", {"###"}, 1, {{0, 0}, {1, 0}, {2, 0}}},
                      // "#." over "##": the corner's foot points right; a counter-clockwise turn points it up.
                      TurnCase{"CornerQuarter", {"#.", "##"}, 1, {{0, 1}, {1, 0}, {1, 1}}},
                      TurnCase{"CornerHalf", {"#.", "##"}, 2, {{0, 0}, {0, 1}, {1, 1}}},
                      TurnCase{"CornerClockwise", {"#.", "##"}, -1, {{0, 0}, {0, 1}, {1, 0}}},
                      TurnCase{"FullTurn", {"##.", ".##"}, 4, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The angle is rounded to the nearest quarter and wrapped into 0 to 3: 89.6 gives 1, where cutting
// off the fraction would give 0, and -90 gives 3.
TEST(ShapeBitsTest, QuarterTurnsOfAnyAngle) {
    const std::vector<std::pair<float, int>> cases{{0, 0}, {90, 1}, {180, 2}, {270, 3}, {-90, 3},
                                                   {-180, 2}, {450, 1}, {89.6f, 1}, {-270, 1}};
    for (auto [z, turns] : cases) EXPECT_EQ(ShapeBits::QuarterTurnsOf(z), turns) << z;
}

struct FitCase {
    const char* name;
    std::vector<std::string> shape;
    std::vector<std::string> board;
    bool fits;
};

class ShapeBitsFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ShapeBitsFitTest, MatchesTheBoard) {
    const FitCase& c = GetParam();
    const ShapeBits shape = ShapeBits::FromTemplate(Shape(c.shape));
    const BoardBits board = Board(c.board);
    EXPECT_EQ(shape.FitsAnywhere(board), c.fits);
    EXPECT_EQ(shape.NaiveFitsAnywhere(board), c.fits);
}

// In NoWrapAcrossRows the free cells, numbered row by row on a side of 5, are 3, 4 and 5: a run of
// three that no single row holds. In HoleNeedsNoCell the corner sits at row 3, column 0, and the
// taken cell (3,1) lies under its hole.
INSTANTIATE_TEST_SUITE_P(
    Boards, ShapeBitsFitTest,
    ::testing::Values(
        // Free cells at the end of one row and the start of the next must not join up.
        FitCase{"NoWrapAcrossRows", {"###"}, {"###..", ".####", "#####", "#####", "#####"}, false},
        FitCase{"LastColumnsOfRow", {"##"}, {"###..", "#####", "#####", "#####", "#####"}, true},
        FitCase{"NoWrapOffTheBottom", {"#", "#"}, {"#####", "#####", "#####", "#####", "####."}, false},
        FitCase{"BottomRightCorner", {"#.", "##"}, {"#####", "#####", "#####", "###.#", "###.."}, true},
        FitCase{"HoleNeedsNoCell", {"#.", "##"}, {"#####", "#####", "#####", ".####", "..###"}, true},
        FitCase{"FullBoard", {"#"}, {"###", "###", "###"}, false},
        FitCase{"LargerThanBoard", {"####"}, {"...", "...", "..."}, false},
        FitCase{"EmptyBoard", {"###", "###", "###"}, {"...", "...", "..."}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every shipped shape in every orientation on boards of rising fill: the
// shifted bit test finds exactly the anchors a cell-by-cell scan finds.
TEST(ShapeBitsTest, EqualsTheNaiveScanOnRandomBoards) {
    // A fixed seed deals the same boards on each run, so the board index in a failure message is
    // enough to find the board again.
    engine::Random random(20240611);
    const auto settings = GamePlaySettings::Shipped();
    // With an empty catalogue the loops below would compare nothing and still pass.
    ASSERT_FALSE(settings->allBlockShapes.empty());
    for (int boardIndex = 0; boardIndex < 60; ++boardIndex) {
        // Ten fill levels, from 0.3 to 0.84, repeat over the 60 boards; board 9 gets 0.3 + 0.54.
        const float fill = 0.3f + 0.6f * static_cast<float>(boardIndex % 10) / 10.0f;
        BoardBits board(9);
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) board.SetFree(r, c, random.Value() >= fill);
        for (const ShapeTemplate& shape : settings->allBlockShapes) {
            for (int turns = 0; turns < 4; ++turns) {
                const ShapeBits bits = ShapeBits::FromTemplate(shape, turns);
                ASSERT_EQ(bits.FitsAnywhere(board), bits.NaiveFitsAnywhere(board))
                    << shape.id << " turned " << turns << " on board " << boardIndex;
                // The yes-or-no answer can agree while single anchors are lost or added, so their
                // number is compared too.
                ASSERT_EQ(CountBits(bits.Anchors(board)), NaiveAnchorCount(bits, board))
                    << shape.id << " turned " << turns << " on board " << boardIndex;
            }
        }
    }
}

// Only the last corner is freed. A single tile fits there, but a pair needs either a column past
// the edge or the neighbour that was not freed. One side more must be reported as unsupported.
TEST(ShapeBitsTest, LargestBoardKeepsEveryCell) {
    BoardBits board(BoardBits::MaxSide);
    const int last = BoardBits::MaxSide - 1;
    board.SetFree(last, last, true);
    EXPECT_TRUE(board.IsFree(last, last));
    EXPECT_TRUE(ShapeBits::FromTemplate(Shape({"#"})).FitsAnywhere(board));
    EXPECT_FALSE(ShapeBits::FromTemplate(Shape({"##"})).FitsAnywhere(board));
    EXPECT_FALSE(BoardBits(BoardBits::MaxSide + 1).Supported());
}

} // namespace
