/*
 * Drives the undo booster through real placements and checks what one press takes back and which
 * events empty its history. The tests stock the boosters first, start a run, place shapes, then
 * press the button and compare the board with a copy taken earlier through Grid(). The history is
 * the helper's boardMoves stack: once it is empty the button goes dead, even with undos left in
 * stock. Timed steps let drops, clears and saves finish before the results are read.
 */
#include "BoosterFixture.h"

namespace booster_tests {
namespace {

using Id = SkillButtonID;

class UndoTest : public BoosterFixture {
protected:
    UndoSkillHelper& Undo() { return *boosters.Undo; }
    // Single tiles on cells that share no row, column or block, so no line completes.
    static constexpr std::array<std::pair<int, int>, 7> Scattered{
        {{0, 0}, {3, 1}, {6, 2}, {1, 3}, {4, 4}, {7, 5}, {2, 6}}};
};

TEST_F(UndoTest, StackKeepsTheLastSixPlacementsAndUndoesThemInOrder) {
    SetStock(Id::UNDO, 10);
    Start(GameMode::Mode9x9Normal);
    std::vector<std::vector<std::string>> before;
    for (auto [row, column] : Scattered) {
        before.push_back(Grid());
        Place("1x1", row, column);
        ASSERT_FALSE(Cell(row, column).IsAvailable());
    }
    // Seven placements went in, so the oldest, at (0, 0), has dropped out of the stack.
    EXPECT_EQ(Undo().boardMoves.size(), 6u);

    // A release that does not land keeps nothing.
    OfferOne("O2");
    DropSlot0On(8, 8);
    driver.StepSeconds(0.5);
    EXPECT_EQ(Undo().boardMoves.size(), 6u);
    EXPECT_EQ(Undo().lastProgressCached, nullptr);

    // before[k] was taken ahead of the zero-based placement k. The first undo removes (2, 6) and
    // must match before[6]; the last removes (3, 1) and must match before[1]. before[0], the empty
    // board, is out of reach.
    for (int k = 6; k >= 1; --k) {
        ASSERT_TRUE(Interactable(Id::UNDO)) << k;
        Button(Id::UNDO).OnButtonPressed();
        EXPECT_EQ(Grid(), before[static_cast<size_t>(k)]) << "undo back to before placement " << k;
    }
    EXPECT_FALSE(Undo().CanUndo());
    EXPECT_FALSE(Interactable(Id::UNDO));
    // Ten in stock less six presses.
    EXPECT_EQ(Stock(Id::UNDO), 4);
    EXPECT_FALSE(Cell(0, 0).IsAvailable()) << "the first placement is older than the stack";
}

// Undo takes back the board, the score and the offered row of the placement; what
// the clear counted for the goals, and the run's counters, stay.
TEST_F(UndoTest, UndoOfAClearingPlacementBringsBackCellsAndScoreButNotGoals) {
    SetStock(Id::UNDO, 1);
    Start(GameMode::Mode9X9LevelBase);
    (*goals->RequirementsProgress())[LevelDesign::LevelMode::RemoveBlock] = {{"RemoveBlock", 0, 5}};
    for (int c = 0; c < 8; ++c) Cell(0, c).PlaceBlock(BlockID::Block, true, "Block2");
    // One cell in the row is of another kind, so the undo has to restore the kind and not just the
    // fill.
    Cell(0, 3).PlaceBlock(BlockID::BlockCollect, 1, true);
    OfferOne("1x1");
    // The copies are taken after the offer and before the drop, which is the state the undo must
    // return to.
    const std::vector<std::string> grid = Grid();
    const int points = levels->baseData.TotalPoints();
    const std::vector<std::string> offered = OfferedIds();

    DropSlot0On(0, 8);
    driver.StepSeconds(0.5);
    ASSERT_TRUE(Cell(0, 0).IsAvailable()) << "the row was cleared";
    // Read after the clear, so that equality at the end shows the undo left these counters alone.
    const int lines = run->totalLinesCompleted;
    const int placed = tray->GetTotalShapesPlaced();
    ASSERT_GT(levels->baseData.TotalPoints(), points);
    // A copy, not a reference: a later change to the live goals would otherwise go unnoticed. It
    // stands at progress 1, so a rollback to 0 would fail the comparison.
    const auto goalsAfterClear = *goals->RequirementsProgress();
    ASSERT_EQ(goalsAfterClear.at(LevelDesign::LevelMode::RemoveBlock).front().Progress, 1);

    Button(Id::UNDO).OnButtonPressed();
    driver.StepSeconds(0.5);
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Cell(0, 3).GetBlockID(), BlockID::BlockCollect);
    EXPECT_EQ(levels->baseData.TotalPoints(), points);
    EXPECT_EQ(OfferedIds(), offered);
    EXPECT_EQ(*goals->RequirementsProgress(), goalsAfterClear);
    EXPECT_EQ(run->totalLinesCompleted, lines);
    EXPECT_EQ(tray->GetTotalShapesPlaced(), placed);
}

TEST_F(UndoTest, HammerEmptiesTheStackAShakeIsTakenBackWithThePlacement) {
    SetStock(Id::UNDO, 2);
    SetStock(Id::SHAKE, 1);
    SetStock(Id::BREAK, 1);
    ShakeSkillHelper::SetFirstTimeUse(false);
    Start(GameMode::Mode9x9Normal);
    Place("1x1", 0, 0);
    const std::vector<std::string> beforeSecond = Grid();
    Place("O2", 4, 4);

    Button(Id::SHAKE).OnButtonPressed();
    driver.StepSeconds(3);
    ASSERT_EQ(Stock(Id::SHAKE), 0) << "the shake ran";
    // The two placements filled 1 + 4 = 5 cells, so fewer than five shows that the shake removed
    // some.
    ASSERT_LT(FilledCount(), 5);
    EXPECT_EQ(Undo().boardMoves.size(), 2u) << "a shake keeps the stack";
    Button(Id::UNDO).OnButtonPressed();
    EXPECT_EQ(Grid(), beforeSecond) << "the shake went with the placement";

    // The undo left one move on the stack, so this placement brings it back to two before the
    // hammer strikes.
    Place("O2", 4, 4);
    ASSERT_EQ(Undo().boardMoves.size(), 2u);
    Button(Id::BREAK).OnButtonPressed();
    boosters.Hammer->OnBreakAtBlock(4, 4);
    EXPECT_TRUE(Undo().boardMoves.empty());
    EXPECT_FALSE(Interactable(Id::UNDO));
    // An undo is still in stock here, so it is the empty stack that disables the button.
    EXPECT_EQ(Stock(Id::UNDO), 1);
}

TEST_F(UndoTest, ReviveAndANewRunEmptyTheStack) {
    SetStock(Id::UNDO, 1);
    Start(GameMode::Mode9x9Normal);
    Place("1x1", 0, 0);
    ASSERT_TRUE(Interactable(Id::UNDO));
    run->OnRescueSuccessful();
    EXPECT_TRUE(Undo().boardMoves.empty());
    EXPECT_FALSE(Interactable(Id::UNDO));

    // A fresh move is needed because the revive emptied the stack; without it the restart would
    // have nothing to clear.
    Place("1x1", 8, 8);
    ASSERT_FALSE(Undo().boardMoves.empty());
    run->RestartGame();
    driver.StepSeconds(1);
    EXPECT_TRUE(Undo().boardMoves.empty());
    EXPECT_FALSE(Interactable(Id::UNDO));
    EXPECT_EQ(Stock(Id::UNDO), 1);
}

TEST_F(UndoTest, UndoneBoardIsWhatTheRunSaves) {
    SetStock(Id::UNDO, 1);
    Start(GameMode::Mode9x9Normal);
    Place("1x1", 0, 0);
    driver.StepSeconds(1.2);
    const std::vector<std::string> grid = Grid();
    Place("O2", 4, 4);
    Button(Id::UNDO).OnButtonPressed();
    // Gives the run time to save the undone board before it is killed; the next Start must then
    // bring back the board without the O2.
    driver.StepSeconds(1.2);
    Kill();
    Start(GameMode::Mode9x9Normal);
    EXPECT_EQ(Grid(), grid);
    // The spent undo stays spent across the restart.
    EXPECT_EQ(Stock(Id::UNDO), 0);
}

} // namespace
} // namespace booster_tests
