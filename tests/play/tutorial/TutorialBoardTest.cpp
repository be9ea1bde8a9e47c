/*
 * Checks how the 6x6 tutorial board clears and previews complete rows, columns and 3x3 sub-grids,
 * and which shapes its gap accepts. The first three tests lay a picture on the board, call the
 * board directly with the dropped or previewed cell, and compare cells or a picture read back.
 * Clearing is spread over time, so they step the driver before they expect empty cells. The fit
 * test keeps the board the fixture sets up, because which cells are enabled matters there.
 */
#include "TutorialFixture.h"

#include "foundation/core/Broadcaster.h"
#include "foundation/core/IBroadcastSubscriber.h"
#include "play/board/BlockData.h"
#include "play/shapes/GamePlaySettings.h"
#include "play/tutorial/BlockShapePlacementChecker.h"
#include "play/tutorial/BoardGenerator.h"
#include "play/tutorial/TutorialShapeTemplate.h"

#include <any>
#include <map>

namespace tutorial_tests {
namespace {

using Rows = std::vector<std::string>;

// How often each cell broke.
class BreakCounter : public IBroadcastSubscriber {
public:
    std::vector<std::string> GetSubscribeEvents() override { return {"ON_BLOCK_BREAK"}; }
    void OnEvent(const std::string&, const std::any& data) override {
        // Counting by cell id keeps two faults apart: a cell broken twice shows a count of 2,
        // while the size of the map is the number of different cells.
        ++Breaks[std::any_cast<const BlockData&>(data).Block->DictId];
    }
    std::map<int, int> Breaks;
};

class TutorialBoardTest : public TutorialFixture {
protected:
    // Lays a picture on the board: '#' a plain block, anything else empty.
    void Lay(const Rows& picture) {
        // Every cell is written, empty ones too, so nothing from the previous picture stays
        // behind. The picture needs six rows of six characters.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                if (picture[r][c] == '#')
                    Cell(r, c).PlaceBlock(BlockID::Block, true, "Block2");
                else
                    Cell(r, c).PlaceBlock(BlockID::Empty, true);
    }
    Rows Filled() {
        Rows rows;
        for (int r = 0; r < 6; ++r) {
            std::string line;
            for (int c = 0; c < 6; ++c) line += Cell(r, c).IsAvailable() ? '.' : '#';
            rows.push_back(line);
        }
        return rows;
    }
};

TEST_F(TutorialBoardTest, ADropClearsEachCompletedRowColumnAndSubGridOnce) {
    Broadcaster& bus = driver.Runtime.Scenes().ActiveScene()->CreateObject("Bus").AddComponent<Broadcaster>();
    driver.Step();
    BreakCounter counter;
    bus.AddSubscriber(&counter);
    struct Case {
        const char* name;
        Rows before;
        std::pair<int, int> dropped;
        int cleared;
        Rows after;
    };
    // A cell shared by two areas counts once. A crossing row and column clear 6 + 6 - 1 = 11
    // cells, and a row with its sub-grid clears 6 + 9 - 3 = 12. In the last case both lines hold
    // five blocks, so nothing goes.
    const Case cases[] = {
        {"a row", {"######", "#.....", "......", "......", "......", "......"}, {0, 4}, 6,
         {"......", "#.....", "......", "......", "......", "......"}},
        {"a column", {".....#", ".....#", ".....#", ".....#", ".....#", "#....#"}, {3, 5}, 6,
         {"......", "......", "......", "......", "......", "#....."}},
        {"a row and a column crossing", {"######", "#.....", "#.....", "#.....", "#.....", "#...##"}, {0, 0}, 11,
         {"......", "......", "......", "......", "......", "....##"}},
        {"a sub-grid", {"......", "......", "......", "...###", "...###", "##.###"}, {4, 4}, 9,
         {"......", "......", "......", "......", "......", "##...."}},
        {"a row and its sub-grid", {"######", "###...", "###...", "......", "......", "......"}, {0, 1}, 12,
         {"......", "......", "......", "......", "......", "......"}},
        {"nothing complete", {"#####.", "#.....", "#.....", "#.....", "#.....", "......"}, {0, 0}, 0,
         {"#####.", "#.....", "#.....", "#.....", "#.....", "......"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Lay(test.before);
        counter.Breaks.clear();
        // The full number is returned at once, although the cells empty one after another; the
        // picture is compared only after 0.3 seconds.
        EXPECT_EQ(board->CheckAndRemoveBreakingBlock({&Cell(test.dropped.first, test.dropped.second)}), test.cleared);
        driver.StepSeconds(0.3);
        EXPECT_EQ(Filled(), test.after);
        EXPECT_EQ(static_cast<int>(counter.Breaks.size()), test.cleared);
        for (auto [cell, breaks] : counter.Breaks) EXPECT_EQ(breaks, 1) << "cell " << cell;
    }
    // The counter is a local variable, and the bus was given its address, so it has to be taken
    // off before it goes out of scope.
    bus.RemoveSubscriber(&counter);
}

// Row 0 and column 0 are both complete. The call itself empties only the corner, and the rest
// follows outwards along both lines.
TEST_F(TutorialBoardTest, LinesClearCellByCell) {
    Lay({"######", "#.....", "#.....", "#.....", "#.....", "#....."});
    board->CheckAndRemoveBreakingBlock({&Cell(0, 0)});
    // Both lines start at their shared corner.
    EXPECT_EQ(Filled(), Rows({".#####", "#.....", "#.....", "#.....", "#.....", "#....."}));
    driver.StepSeconds(0.07);
    // Only the near and far ends are checked halfway: the cell next to the corner is gone and both
    // line ends still stand. How far the clearing has got in between is left open.
    const Rows midway = Filled();
    EXPECT_EQ(midway[0].substr(0, 2), "..");
    EXPECT_EQ(midway[0].back(), '#');
    EXPECT_EQ(midway[5][0], '#');
    driver.StepSeconds(0.2);
    EXPECT_EQ(Filled(), Rows(6, "......"));
}

TEST_F(TutorialBoardTest, ThePreviewLightsCompletedLinesAndTakesBackStaleLight) {
    Lay({"#####.", "......", "......", "......", "......", "......"});
    // The cell under a dragged tile counts as filled while it is previewed.
    Cell(0, 5).Highlight("", false);
    // Five blocks and the previewed cell make the six.
    EXPECT_EQ(board->CheckAndHighlightBreakingBlock({&Cell(0, 5)}, "Block4"), 6);
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(Cell(0, c).IsHighlighting) << c;
        EXPECT_EQ(Cell(0, c).EfxSpriteTag(), "Block4") << c;
    }
    EXPECT_FALSE(Cell(1, 0).IsHighlighting);

    // The shape moves on: the row is no longer complete and its light goes.
    Cell(0, 5).Reset();
    // The same call that finds nothing complete also has to put out the light of the earlier
    // preview; no separate clearing call is made.
    EXPECT_EQ(board->CheckAndHighlightBreakingBlock({&Cell(0, 5)}, "Block4"), 0);
    for (int c = 0; c < 6; ++c) EXPECT_FALSE(Cell(0, c).IsHighlighting) << c;
    EXPECT_FALSE(Cell(0, 5).isFilled);
    EXPECT_TRUE(board->highlightingBlocks.empty());
}

// The gap is two cells by two, so the square, the single and both pairs fit, while anything three
// long in either direction does not.
TEST_F(TutorialBoardTest, OnlyTheGapCountsForTheFitTest) {
    auto& checker = *row->blockShapePlacementChecker;
    const auto settings = GamePlaySettings::Shipped();
    const struct {
        const char* id;
        bool fits;
    } shapes[] = {{"O2", true}, {"1x1", true}, {"I2", true}, {"I2v", true}, {"I3", false}, {"I3v", false}, {"R23", false}, {"L3", false}};
    for (const auto& entry : shapes) {
        SCOPED_TRACE(entry.id);
        Corvend::Tutorial::TutorialShapeTemplate shape;
        shape.name = entry.id;
        // The result is dereferenced on the next line, so an unknown id has to stop the test here.
        ASSERT_NE(settings->FindShape(entry.id), nullptr);
        shape.shape = *settings->FindShape(entry.id);
        auto& made = Corvend::Tutorial::BlockShape::Create(row->GetGameObject(), shape, run->currentModeSettings, 0);
        EXPECT_EQ(checker.CheckShapeCanbePlaced(made), entry.fits);
        // Removes the shape at once, so the tried shapes do not pile up under the row.
        driver.Runtime.DestroyImmediate(made.GetGameObject());
    }
    // The dimmed board is all empty, yet nothing can go there.
    One<Corvend::Tutorial::BoardGenerator>()->DisableEntireBoard();
    Corvend::Tutorial::TutorialShapeTemplate single;
    // A single tile is the easiest shape to place, so if it is refused, emptiness alone does not
    // make a cell count.
    single.shape = *settings->FindShape("1x1");
    auto& made = Corvend::Tutorial::BlockShape::Create(row->GetGameObject(), single, run->currentModeSettings, 0);
    EXPECT_FALSE(checker.CheckShapeCanbePlaced(made));
}

} // namespace
} // namespace tutorial_tests
