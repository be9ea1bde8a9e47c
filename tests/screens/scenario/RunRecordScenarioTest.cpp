/*
 * Plays short runs through the game's own screens and compares what the live board holds, what
 * BoardProgress makes of it as rows of text, and what the save on disk gives back. One test
 * follows how an empty cell is written before and after a line clears, one feeds a designed
 * starting board in through remote_config.json, and one takes a booster's stock away while its
 * overlay is open. A run has to be on screen before the row helpers give anything, and the disk
 * lags the board, so the tests step time before they read the save.
 */
#include "PlaySession.h"

#include "foundation/SkillButtonID.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/board/Block.h"
#include "play/board/BlockIdUtils.h"
#include "play/board/GamePlay.h"
#include "play/boosters/BreakBlockSkillButton.h"
#include "play/boosters/BreakBlockSkillHelper.h"
#include "play/boosters/SkillButton.h"
#include "play/progress/BoardProgress.h"
#include "play/progress/ProgressData.h"

#include <fstream>
#include <string>

namespace scenario {
namespace {

// The running game as the game keeps it and as its designed data lays it out.
class RunRecordScenarioTest : public PlaySession {
protected:
    void ToClassic() {
        ASSERT_NO_FATAL_FAILURE(LaunchToHome());
        ASSERT_NO_FATAL_FAILURE(PlayClassic());
    }
    // Comes back empty both when there is no record and when the record has no running classic
    // game, so a caller checks the number of rows before it trusts a count of 0.
    std::vector<std::string> SavedRows() {
        std::unique_ptr<TilvaroUserData> saved = SavedRecord();
        if (saved == nullptr) return {};
        std::shared_ptr<ProgressData> run = saved->GetGameplayProgress(GameMode::Mode9x9Normal);
        return run != nullptr ? run->gridData : std::vector<std::string>{};
    }
    std::vector<std::string> BoardRows() { return FindRun() ? BoardProgress::GetGridData(*board) : std::vector<std::string>{}; }
    // Counts places in the text, not whole cells. The two texts used here never match inside each
    // other ("Empty--0-0" does not occur in "Empty-Empty-0-0"), so their counts can be added
    // without counting a cell twice.
    static int Count(const std::vector<std::string>& rows, const std::string& cell) {
        int count = 0;
        for (const std::string& row : rows)
            for (size_t at = row.find(cell); at != std::string::npos; at = row.find(cell, at + 1)) ++count;
        return count;
    }
};

TEST_F(RunRecordScenarioTest, ACellThatNeverHeldABlockIsSavedApartFromOneThatWasEmptied) {
    ASSERT_NO_FATAL_FAILURE(ToClassic());
    // Until a line clears, every empty cell has never held a block.
    const std::optional<Placement> first = Careless();
    ASSERT_TRUE(first.has_value());
    Drop(*first);
    // The save follows a placement by about a second; read sooner, the rows could still be those
    // from before the move.
    StepSeconds(1.2);
    std::vector<std::string> rows = SavedRows();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(Count(rows, "Empty--0-0"), 81 - FilledCells());
    EXPECT_EQ(Count(rows, "Empty-Empty-0-0"), 0);

    // A clear empties its cells; they are saved as emptied, the others as before.
    const int before = Score();
    // Waits on the live board, which shows the clear before the save does.
    PlayUntil([&] { return Count(BoardRows(), "Empty-Empty-0-0") > 0; }, [this] { return Greedy(); }, 40);
    StepSeconds(1.2);
    rows = SavedRows();
    EXPECT_GT(Score(), before);
    // At least nine, since one move can clear more than one line: a row and a column that cross
    // empty 17 cells.
    EXPECT_GE(Count(rows, "Empty-Empty-0-0"), 9) << "a line of nine emptied cells";
    EXPECT_EQ(Count(rows, "Empty--0-0") + Count(rows, "Empty-Empty-0-0"), 81 - FilledCells());
}

TEST_F(RunRecordScenarioTest, AStartingBoardKeepsBlocksOfUnknownColoursInRandomOnesAndLeavesOutOnlyWhatIsOff) {
    // An operator's starting board for the pillars level: a colour id past the list, one of 0,
    // a known one and a block below the board.
    std::ofstream(folder.Path() / "remote_config.json") << R"({"InitialShapes": "[{\"id\":\"pillars\",\"blocks\":[)"
                                                         << R"({\"r\":1,\"c\":1,\"cid\":12},{\"r\":2,\"c\":2,\"cid\":0},)"
                                                         << R"({\"r\":3,\"c\":3,\"cid\":5},{\"r\":9,\"c\":0,\"cid\":1}]}]"})";
    // The file is written before this launch because the game reads its remote values at start.
    ASSERT_NO_FATAL_FAILURE(LaunchToHome());
    ASSERT_NO_FATAL_FAILURE(PlayJourneyLevel(4));

    for (auto [row, column] : {std::pair{1, 1}, std::pair{2, 2}}) {
        const Block* cell = board->GetBlock(row, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetBlockID(), BlockID::Block) << row << "," << column << "; " << Grid();
        EXPECT_TRUE(BlockIdUtils::IsNormalBlockSpriteTag(cell->BlockSpriteTag)) << cell->BlockSpriteTag;
    }
    EXPECT_EQ(board->GetBlock(3, 3)->BlockSpriteTag, "Block5");
    // Of the four designed blocks the one in row 9 lies outside rows 0 to 8 and is dropped, so 3 +
    // 4 = 7 cells are filled.
    EXPECT_EQ(FilledCells(), 3 + 4) << "three designed blocks and the level's four remove-block cells; " << Grid();
}

TEST_F(RunRecordScenarioTest, AHammerWhoseStockRanOutWhileItWaitedBreaksNothingForFree) {
    ASSERT_NO_FATAL_FAILURE(ToClassic());
    PlayUntil([this] { return FilledCells() >= 8; }, [this] { return Careless(); }, 10);
    SkillButton* hammer = nullptr;
    for (SkillButton* button : SceneObjects::FindLive<SkillButton>())
        if (button->SkillID == SkillButtonID::BREAK) hammer = button;
    ASSERT_NE(hammer, nullptr);
    SecuredData& owned = TilvaroUserData::Instance().SecuredData;
    // These two checks fix the starting point: taking 2 away below leaves exactly 0, and with no
    // tickets at the start the last check shows that none were used.
    ASSERT_EQ(owned.GetBoosterAmount(SkillButtonID::BREAK), 2);
    ASSERT_EQ(owned.GetSkipAdTickets(), 0);
    Tap(hammer->GetGameObject());
    BreakBlockSkillHelper* overlay = One<BreakBlockSkillHelper>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->IsShown());

    // Meanwhile the stock is gone (spent elsewhere, or moved to another booster by the operator).
    owned.AddBooster(SkillButtonID::BREAK, -2);
    const int filled = FilledCells();
    // A handle may be empty or its button hidden, so both are checked. Which block is hit does not
    // matter, and the last active button is taken.
    BreakBlockSkillButton* target = nullptr;
    for (const auto& handle : overlay->breakButtons)
        if (BreakBlockSkillButton* button = handle.Get(); button != nullptr && button->GetGameObject().ActiveInHierarchy())
            target = button;
    ASSERT_NE(target, nullptr);
    Tap(target->GetGameObject());
    StepSeconds(1.5);
    EXPECT_FALSE(overlay->IsShown()) << "refused, it closes";
    EXPECT_EQ(FilledCells(), filled) << "nothing broke";
    EXPECT_EQ(owned.GetBoosterAmount(SkillButtonID::BREAK), 0);
    EXPECT_EQ(owned.GetSkipAdTickets(), 0);
}

} // namespace
} // namespace scenario
