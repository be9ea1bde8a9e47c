/*
 * Checks what a revive does to a full board: the middle lines are emptied over time without
 * earning points or moving the combo. Each test fills the board, places special cells on it, calls
 * PerfromRescueAction with a reason and then steps the driver's clock, checking before and after.
 * A filled grid starts clearing inside the call; after an exploded bomb the bombs are handled at
 * once and the clearing follows later, under a lock.
 */
#include "BoardFixture.h"

#include <algorithm>

namespace board_tests {
namespace {

class RescueTest : public BoardFixture {
protected:
    // Three rows and three columns overlap in 9 crossings, so they cover 27 + 27 - 9 = 45 cells.
    bool InMiddle(int r, int c) { return (r >= 3 && r <= 5) || (c >= 3 && c <= 5); }
    int Breaks(BlockID id) {
        return static_cast<int>(std::count_if(recorder.Breaks.begin(), recorder.Breaks.end(),
                                              [id](const Break& b) { return b.Id == id; }));
    }
};

TEST_F(RescueTest, FullBoardReviveEmptiesTheMiddleLinesWithoutPoints) {
    std::vector<int> lines;
    BoardHooks::AddCompletedLines = [&](int n) { lines.push_back(n); };
    Build();
    FillAll();
    Cell(3, 3).PlaceBlock(BlockID::BlockCollect, 2, true); // a crossing: hit twice, removed
    Cell(4, 5).PlaceBlock(BlockID::BlockCollect, 3, true); // a crossing: hit twice, keeps 1
    Cell(4, 1).PlaceBlock(BlockID::Hive, true);            // never emptied
    // A start above zero lets the final check catch a reset as well as an increment.
    levels->baseData.currentCombo = 3;

    board->PerfromRescueAction(GameOverReason::GRID_FILLED);
    // Every line's first cell goes at once, the rest one by one.
    EXPECT_TRUE(Cell(3, 0).IsAvailable());
    EXPECT_TRUE(Cell(0, 4).IsAvailable());
    EXPECT_FALSE(Cell(3, 8).IsAvailable());
    EXPECT_EQ(recorder.Revives, 1);

    driver.StepSeconds(0.4);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            if (!InMiddle(r, c)) EXPECT_EQ(Cell(r, c).blockID, BlockID::Block);
            else if (r == 4 && c == 5) EXPECT_EQ(Cell(r, c).hp, 1);
            else if (r == 4 && c == 1) EXPECT_EQ(Cell(r, c).blockID, BlockID::Hive);
            else EXPECT_TRUE(Cell(r, c).IsAvailable());
        }
    // 45 cells, the 9 crossings hit twice; remove-blocks break only at their last hit point.
    EXPECT_EQ(recorder.Breaks.size(), 54u - 1 - 2);
    // The block at (3,3) raises no event for its first hit and the one at (4,5) none for either
    // hit, which leaves 51 of the 54.
    EXPECT_EQ(Breaks(BlockID::BlockCollect), 1);
    EXPECT_EQ(Breaks(BlockID::Hive), 1);
    // The other 7 crossings hold plain blocks: the first hit breaks them, the second finds them
    // empty and still raises an event.
    EXPECT_EQ(Breaks(BlockID::Empty), 7);
    EXPECT_TRUE(Scores.empty());
    EXPECT_EQ(levels->baseData.TotalPoints(), 0);
    EXPECT_EQ(levels->baseData.currentCombo, 3);
    EXPECT_EQ(lines, (std::vector<int>{3, 3}));
}

TEST_F(RescueTest, StarInAMiddleLineIsReplacedAfterItsLineEnds) {
    Build(GameMode::Mode9X9LevelBase);
    FillAll();
    Cell(4, 0).PlaceBlock(BlockID::Star, true);
    board->PerfromRescueAction(GameOverReason::GRID_FILLED);
    // The Star is the first cell of row 4, so it breaks inside the call, and its replacements are
    // not on the board yet.
    EXPECT_EQ(Count(BlockID::Star), 0);
    driver.StepSeconds(0.4);
    EXPECT_EQ(Count(BlockID::Star), 3);
    EXPECT_EQ(Breaks(BlockID::Star), 1);
}

TEST_F(RescueTest, BombReviveResetsBombsRemovesTheExplodedOneAndClearsLater) {
    std::vector<std::string> journal;
    BoardHooks::SetLockCompleteLevel = [&](bool on) { journal.push_back(on ? "lock" : "unlock"); };
    BoardHooks::SetBlockInput = [&](bool on) { journal.push_back(on ? "block" : "unblock"); };
    Build(GameMode::Mode9X9LevelBase);
    FillAll();
    Cell(0, 0).PlaceBlock(BlockID::TimeBomb, 5, true);
    Cell(0, 0).UpdateCurrentHp(0); // went off
    // Both bombs sit outside the middle lines, so their fate comes from the bomb handling and not
    // from the clearing.
    Cell(8, 8).PlaceBlock(BlockID::TimeBomb, 5, true);
    Cell(8, 8).UpdateCurrentHp(2);

    board->PerfromRescueAction(GameOverReason::BOMB_EXPLODED);
    EXPECT_EQ(recorder.Breaks, (std::vector<Break>{{BlockID::TimeBomb, 0}}));
    EXPECT_TRUE(Cell(0, 0).IsAvailable());
    EXPECT_EQ(Cell(8, 8).hp, 5);
    EXPECT_EQ(recorder.Revives, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"lock", "block"}));

    // The steps add up: at 0.45 s the centre cell still stands, at 0.85 s it is empty with the
    // lock still held, and by 1.05 s lock and input block are released.
    driver.StepSeconds(0.45);
    EXPECT_FALSE(Cell(4, 4).IsAvailable());
    driver.StepSeconds(0.4);
    EXPECT_TRUE(Cell(4, 4).IsAvailable());
    EXPECT_EQ(journal.size(), 2u);
    driver.StepSeconds(0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"lock", "block", "unlock", "unblock"}));
}

} // namespace
} // namespace board_tests
