/*
 * Drives the hammer booster from the button press to the broken cells and the payment for them.
 * Tests fill board cells directly, open the overlay through the booster button, then tap a target
 * or call the helper, and compare the board, the stock and the journal. Stock has to be set before
 * the press, since a press with none leads to the get-booster popup instead of the overlay.
 * WithHammerPool has to be set before Start, because the scene reads it while it is built; left
 * false, the cells break within the tap itself, so those tests check the result without stepping
 * the clock.
 */
#include "BoosterFixture.h"

namespace booster_tests {
namespace {

using Id = SkillButtonID;

class HammerTest : public BoosterFixture {
protected:
    BreakBlockSkillHelper& Hammer() { return *boosters.Hammer; }
    BreakBlockSkillButton& Target(int row, int column) {
        // Targets are stored row by row, so on the 9 x 9 board (4, 4) is index 4 * 9 + 4 = 40.
        // Both coordinates must lie on the board, as the index is not checked here.
        return *Hammer().breakButtons[static_cast<size_t>(row * board->BoardSize() + column)].Get();
    }
    bool ContainerShown() { return Hammer().breakButtonsContainer->ActiveSelf(); }
};

TEST_F(HammerTest, AreaAroundTheTappedCellIsClampedToTheBoard) {
    struct Case {
        int row, column, reachRows, reachColumns, cells;
    };
    // A reach counts cells to each side of the tapped one, so 1 spans three cells and 0 just the
    // cell itself. At (1, 7) with reach 2 x 2, rows -1..3 are cut to 0..3 and columns 5..9 to
    // 5..8, which leaves 4 * 4 = 16.
    const std::vector<Case> cases{
        {0, 0, 1, 1, 4}, {8, 8, 1, 1, 4}, {0, 4, 1, 1, 6}, {4, 0, 1, 1, 6},
        {4, 4, 1, 1, 9}, {4, 4, 2, 1, 15}, {4, 4, 0, 0, 1}, {1, 7, 2, 2, 16},
    };
    Start(GameMode::Mode9x9Normal);
    // With the whole board filled, the number of blocks returned equals the size of the clamped
    // area; empty cells would be left out of it.
    FillAllBut({});
    for (const Case& c : cases) {
        Hammer().breakSize = {c.reachRows, c.reachColumns};
        EXPECT_EQ(Hammer().GetBreakingBlock(c.row, c.column).size(), static_cast<size_t>(c.cells))
            << c.row << "," << c.column << " reach " << c.reachRows << "x" << c.reachColumns;
    }
}

TEST_F(HammerTest, AreaListsFilledCellsRowByRowWithRemoveBlocksAndHives) {
    Start(GameMode::Mode9x9Normal);
    Cell(0, 0).PlaceBlock(BlockID::Block, true, "Block1");
    Cell(1, 1).PlaceBlock(BlockID::BlockCollect, 3, true);
    Cell(1, 0).PlaceBlock(BlockID::Hive, true);
    const std::vector<Block*> area = Hammer().GetBreakingBlock(0, 0);
    // The empty (0, 1) is skipped, and the hive at (1, 0) comes before (1, 1) although it was
    // placed later: the order is that of the scan, not of placement.
    EXPECT_EQ(area, (std::vector<Block*>{&Cell(0, 0), &Cell(1, 0), &Cell(1, 1)}));
}

TEST_F(HammerTest, TapTargetsSitOnTheirCellsOnePerCell) {
    Start(GameMode::Mode9x9Normal);
    ASSERT_EQ(Hammer().breakButtons.size(), 81u);
    // Steps of four visit rows and columns 0, 4 and 8, which covers the corners, the edge middles
    // and the centre.
    for (int r = 0; r < 9; r += 4)
        for (int c = 0; c < 9; c += 4) {
            const engine::Vector3 at = Target(r, c).GetTransform().Position();
            const engine::Vector3 cell = Cell(r, c).GetTransform().Position();
            EXPECT_NEAR(at.x, cell.x, 0.5f) << r << "," << c;
            EXPECT_NEAR(at.y, cell.y, 0.5f) << r << "," << c;
            EXPECT_EQ(Target(r, c).row, r);
            EXPECT_EQ(Target(r, c).col, c);
        }
    // The address is kept because the count alone would also be 81 if the restart had destroyed
    // the targets and built new ones.
    BreakBlockSkillButton* first = &Target(0, 0);
    run->RestartGame();
    driver.StepSeconds(1);
    EXPECT_EQ(Hammer().breakButtons.size(), 81u);
    EXPECT_EQ(&Target(0, 0), first) << "a new run keeps the targets it has";
}

TEST_F(HammerTest, TapOnACellBreaksItsAreaAndUsesOneHammer) {
    SetStock(Id::BREAK, 1);
    Start(GameMode::Mode9x9Normal);
    for (int r = 3; r <= 5; ++r)
        for (int c = 3; c <= 5; ++c) Cell(r, c).PlaceBlock(BlockID::Block, true, "Block3");
    // These two cells lie outside the area around (4, 4), so of 9 + 2 = 11 filled cells exactly
    // they must remain.
    Cell(0, 8).PlaceBlock(BlockID::BlockCollect, 2, true);
    Cell(8, 0).PlaceBlock(BlockID::Block, true, "Block3");
    driver.Step();
    SkillJournal& journal = Journal();
    const int points = levels->baseData.TotalPoints();

    Button(Id::BREAK).button->OnClick.Invoke();
    ASSERT_TRUE(Hammer().IsShown());
    EXPECT_TRUE(Target(4, 4).GetGameObject().ActiveSelf());
    EXPECT_TRUE(Target(8, 0).GetGameObject().ActiveSelf());
    EXPECT_FALSE(Target(0, 8).GetGameObject().ActiveSelf()) << "a remove-block cell is no target";
    EXPECT_FALSE(Target(0, 0).GetGameObject().ActiveSelf()) << "nor an empty one";

    pointer.Click(Target(4, 4).GetGameObject());
    EXPECT_FALSE(Hammer().IsShown());
    EXPECT_EQ(FilledCount(), 2) << "the 3 x 3 area went";
    EXPECT_GT(levels->baseData.TotalPoints(), points) << "the break is scored";
    EXPECT_EQ(Stock(Id::BREAK), 0);
    EXPECT_EQ(journal.Used, (std::vector<Id>{Id::BREAK}));
}

TEST_F(HammerTest, StrikePlaysBeforeTheCellsBreak) {
    WithHammerPool = true;
    SetStock(Id::BREAK, 1);
    Start(GameMode::Mode9x9Normal);
    Cell(2, 2).PlaceBlock(BlockID::Block, true, "Block3");
    Button(Id::BREAK).OnButtonPressed();
    // With the strike pool present the call just starts the strike. The checks at 0.3 s and 0.7 s
    // bracket the moment of the break, and the hammer is still in stock at the first of them: it
    // is paid for with the break, not with the tap.
    Hammer().OnBreakAtBlock(2, 2);
    EXPECT_FALSE(ContainerShown()) << "no second tap while it strikes";
    EXPECT_FALSE(Hammer().hideButton->Interactable());
    EXPECT_FALSE(Cell(2, 2).IsAvailable());
    driver.StepSeconds(0.3);
    EXPECT_FALSE(Cell(2, 2).IsAvailable());
    EXPECT_EQ(Stock(Id::BREAK), 1);
    driver.StepSeconds(0.4);
    EXPECT_TRUE(Cell(2, 2).IsAvailable());
    EXPECT_FALSE(Hammer().IsShown());
    EXPECT_EQ(Stock(Id::BREAK), 0);
}

TEST_F(HammerTest, ClosingTheOverlayOrHavingNothingToBreakUsesNothing) {
    SetStock(Id::BREAK, 1);
    Start(GameMode::Mode9x9Normal);
    Button(Id::BREAK).OnButtonPressed();
    EXPECT_FALSE(Hammer().IsShown()) << "an empty board has nothing to break";
    EXPECT_EQ(Stock(Id::BREAK), 1);

    Cell(6, 6).PlaceBlock(BlockID::Block, true, "Block3");
    Button(Id::BREAK).OnButtonPressed();
    ASSERT_TRUE(Hammer().IsShown());
    pointer.Click(Hammer().hideButton->GetGameObject());
    EXPECT_FALSE(Hammer().IsShown());
    // A filled cell reports itself as not available, so this says that the block survived the
    // closing.
    EXPECT_FALSE(Cell(6, 6).IsAvailable());
    EXPECT_EQ(Stock(Id::BREAK), 1);
    // A late tap after closing breaks nothing and uses nothing.
    Hammer().BreakBlocks({});
    EXPECT_EQ(Stock(Id::BREAK), 1);
}

TEST_F(HammerTest, StockThatRanOutWhileTheOverlayWaitedIsNeverFree) {
    struct Case {
        const char* Name;
        int Tickets;
        bool Breaks;
    };
    // With a ticket the use is paid by it; without one the tap is refused and the overlay closes.
    for (const Case& c : {Case{"no ticket", 0, false}, Case{"one ticket", 1, true}}) {
        SetStock(Id::BREAK, 1);
        SetTickets(c.Tickets);
        Start(GameMode::Mode9x9Normal);
        Cell(4, 4).PlaceBlock(BlockID::Block, true, "Block3");
        Button(Id::BREAK).OnButtonPressed();
        ASSERT_TRUE(Hammer().IsShown()) << c.Name;
        // The stock is emptied after the overlay has opened, so the refusal has to come from the
        // tap and not from the button press.
        SetStock(Id::BREAK, 0);
        SkillJournal& journal = Journal();

        pointer.Click(Target(4, 4).GetGameObject());
        EXPECT_FALSE(Hammer().IsShown()) << c.Name;
        EXPECT_EQ(Cell(4, 4).IsAvailable(), c.Breaks) << c.Name;
        EXPECT_EQ(Stock(Id::BREAK), 0) << c.Name;
        // Zero is right in both cases: there was no ticket to begin with, or the single one paid
        // for the break.
        EXPECT_EQ(Owned().SkipAdTickets, 0) << c.Name;
        EXPECT_EQ(journal.Used.size(), c.Breaks ? 1u : 0u) << c.Name;
        run->RestartGame();
        driver.StepSeconds(1);
    }
}

} // namespace
} // namespace booster_tests
