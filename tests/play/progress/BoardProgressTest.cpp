/*
 * Checks how a board becomes text rows and how those rows fill a board again. The first tests take
 * one cell at a time, in each direction; the later ones pass a ProgressData through UpdateBoard
 * and look at the cells, the hives, the multiplier values and the log. The round trip calls
 * Relaunch between saving and restoring, so the values it finds can only come from the rows.
 */
#include "HeldCells.h"
#include "ProgressFixture.h"

#include "play/goals/ScoreModeMultiplierSpawner.h"

#include <functional>
#include <map>

namespace progress_tests {
namespace {

using BoardProgressTest = ProgressFixture;

// A cell's text is its kind, sprite tag, full hit points and current hit points, joined by
// hyphens. A hive cell adds its hive id as a fifth field: a BlockCollect hit once out of 3 is
// "BlockCollect-BlockCollect-3-2".
TEST_F(BoardProgressTest, WritesEachCellKindInTheRowFormat) {
    struct Case {
        const char* Name;
        std::function<void(Block&)> Set;
        const char* HiveId;
        const char* Expected;
    };
    // A cell that was never filled has no sprite tag and one emptied in play has the tag "Empty",
    // so two equally empty cells give different texts.
    const std::vector<Case> cases = {
        {"never filled", [](Block& b) { b.BlockSpriteTag.clear(); }, "", "Empty--0-0"},
        {"emptied", [](Block& b) { b.PlaceBlock(BlockID::Block, true, "Block2"), b.PlaceBlock(BlockID::Empty, true); }, "",
         "Empty-Empty-0-0"},
        {"normal block", [](Block& b) { b.PlaceBlock(BlockID::Block, true, "Block3"); }, "", "Block-Block3-0-0"},
        {"gem", [](Block& b) { b.PlaceBlock(BlockID::Sapphire, true); }, "", "Sapphire-Sapphire-0-0"},
        {"remove-block partly hit", [](Block& b) { b.PlaceBlock(BlockID::BlockCollect, 3, true), b.UpdateCurrentHp(2); }, "",
         "BlockCollect-BlockCollect-3-2"},
        {"time bomb", [](Block& b) { b.PlaceBlock(BlockID::TimeBomb, 8, true), b.UpdateCurrentHp(5); }, "",
         "TimeBomb-TimeBomb-8-5"},
        {"star", [](Block& b) { b.PlaceBlock(BlockID::Star, true); }, "", "Star-Star-0-0"},
        {"cell of hive 2", [](Block& b) { b.PlaceBlock(BlockID::Hive, true); }, "2", "Hive-Hive-0-0-2"},
        {"hive id only on hive cells", [](Block& b) { b.PlaceBlock(BlockID::Block, true, "Block1"); }, "2", "Block-Block1-0-0"},
        {"negative hit points", [](Block& b) { b.PlaceBlock(BlockID::BlockCollect, -2, true), b.UpdateCurrentHp(-1); }, "",
         "BlockCollect-BlockCollect-0-0"},
    };
    for (const Case& c : cases) {
        Block& cell = Cell(4, 4);
        // All cases share one cell, so it is emptied first to keep the previous case's contents
        // out of the next.
        cell.PlaceBlock(BlockID::Empty, true);
        c.Set(cell);
        // This call has to come before the two checks below, because it is what turns the -2 and
        // -1 of the last case into 0.
        EXPECT_EQ(BoardProgress::GetIDToSave(cell, c.HiveId), c.Expected) << c.Name;
        // The clamp is made on the cell itself.
        EXPECT_GE(cell.maxHp, 0) << c.Name;
        EXPECT_GE(cell.Hp(), 0) << c.Name;
    }
}

TEST_F(BoardProgressTest, ParsesCellTextsKeepingWhatReads) {
    struct Case {
        const char* Text;
        BlockSaveData Expected;
        bool Clean;
    };
    // Missing fields keep their defaults and still count as clean, as "Star" and "Gold--4" show.
    // An unknown kind gives up the whole cell, while a bad number becomes 0 and the fields after
    // it are still read: "x-2" gives 0 and 2. Both empty texts come out equal to default data, so
    // the tag "Empty" is not kept.
    const std::vector<Case> cases = {
        {"Empty--0-0", {}, true},
        {"Empty-Empty-0-0", {}, true},
        {"Block-Block3-0-0", {BlockID::Block, "Block3", 0, 0, ""}, true},
        {"BlockCollect-BlockCollect-3-2", {BlockID::BlockCollect, "BlockCollect", 3, 2, ""}, true},
        {"TimeBomb-TimeBomb-8-5", {BlockID::TimeBomb, "TimeBomb", 8, 5, ""}, true},
        {"Hive-Hive-0-0-2", {BlockID::Hive, "Hive", 0, 0, "2"}, true},
        {"Star", {BlockID::Star, "", 0, 0, ""}, true},
        {"Gold--4", {BlockID::Gold, "", 4, 0, ""}, true},
        {"Wall-X-1-1", {}, false},
        {"", {}, false},
        {"BlockCollect-BlockCollect-x-2", {BlockID::BlockCollect, "BlockCollect", 0, 2, ""}, false},
    };
    for (const Case& c : cases) {
        // Set anew for each text so that one unreadable case cannot colour the next.
        bool clean = true;
        EXPECT_EQ(BoardProgress::ParseBlockSaveData(c.Text, clean), c.Expected) << c.Text;
        EXPECT_EQ(clean, c.Clean) << c.Text;
    }
}

TEST_F(BoardProgressTest, RoundTripGivesBackEveryCellAndHive) {
    Cell(0, 0).PlaceBlock(BlockID::Block, true, "Block3");
    Cell(0, 1).PlaceBlock(BlockID::Ruby, true, "Ruby");
    Cell(1, 0).PlaceBlock(BlockID::Pearl, true);
    Cell(2, 2).PlaceBlock(BlockID::BlockCollect, 3, true);
    Cell(2, 2).UpdateCurrentHp(2);
    Cell(3, 3).PlaceBlock(BlockID::TimeBomb, 8, true);
    Cell(3, 3).UpdateCurrentHp(5);
    Cell(4, 4).PlaceBlock(BlockID::Star, true);
    Cell(8, 8).PlaceBlock(BlockID::Block, true, "Block1");
    // Filled and then emptied, so this corner is saved as "Empty-Empty-0-0" and not as a
    // never-filled cell.
    Cell(8, 8).PlaceBlock(BlockID::Empty, true);
    GameplayManager::HiveMap hives;
    for (auto [r, c] : {std::pair{6, 6}, {6, 7}, {7, 6}, {7, 7}}) {
        Cell(r, c).PlaceBlock(BlockID::Hive, true);
        hives["2"].push_back(&Cell(r, c));
    }
    // The hive has to be known to the goal tracker before the rows are written, since the saved id
    // comes from there.
    goals->CreateHives(hives);

    ProgressData record;
    record.gridData = BoardProgress::GetGridData(*board);
    ASSERT_EQ(record.gridData.size(), 9u);
    // From the first hive cell to the end of row 6 lie columns 6, 7 and 8, the last of them never
    // filled.
    EXPECT_EQ(record.gridData[6].substr(record.gridData[6].find("Hive")), "Hive-Hive-0-0-2,Hive-Hive-0-0-2,Empty--0-0");
    EXPECT_EQ(record.gridData[8].substr(record.gridData[8].rfind(',') + 1), "Empty-Empty-0-0") << "emptied in play";

    Relaunch();
    const BoardProgress::RestoreResult restored = BoardProgress::UpdateBoard(*board, &record);

    EXPECT_EQ(BoardProgress::GetGridData(*board), HeldCells(record.gridData));
    EXPECT_EQ(Cell(2, 2).maxHp, 3);
    EXPECT_EQ(Cell(2, 2).Hp(), 2);
    EXPECT_EQ(Cell(3, 3).Hp(), 5);
    EXPECT_TRUE(Cell(8, 8).IsAvailable());
    ASSERT_EQ(restored.Hives.size(), 1u);
    // Cell now looks up the rebuilt board, so the restored hive must point at the new blocks,
    // listed row by row.
    EXPECT_EQ(restored.Hives.at("2"), (std::vector<Block*>{&Cell(6, 6), &Cell(6, 7), &Cell(7, 6), &Cell(7, 7)}));
    // The goal tracker holds the hive again, so the next save writes its id.
    EXPECT_EQ(goals->HiveIdOf(Cell(7, 7)), "2");
    EXPECT_EQ(restored.UnreadableCells, 0);
}

TEST_F(BoardProgressTest, RowsAndCellsBeyondTheBoardAreIgnoredAndShortRowsLeaveTheRest) {
    // Filled beforehand because row 0 of the record will stop one cell short of it; the tag shows
    // whether the restore touched it.
    Cell(0, 8).PlaceBlock(BlockID::Block, true, "Block5");
    ProgressData record;
    std::string full;
    for (int c = 0; c < 10; ++c) full += (c ? "," : "") + std::string("Block-Block2-0-0");
    std::string eight;
    for (int c = 0; c < 8; ++c) eight += (c ? "," : "") + std::string("Star-Star-0-0");
    record.gridData = {eight};
    // Row 0 has eight cells and the nine rows after it have ten each, so the record is one row too
    // long and most rows one cell too wide for the 9x9 board.
    for (int r = 1; r < 10; ++r) record.gridData.push_back(full);

    BoardProgress::UpdateBoard(*board, &record);

    EXPECT_EQ(Cell(0, 7).blockID, BlockID::Star);
    EXPECT_EQ(Cell(0, 8).BlockSpriteTag, "Block5"); // as built
    EXPECT_EQ(Cell(8, 8).BlockSpriteTag, "Block2");
    EXPECT_EQ(BoardProgress::GetGridData(*board).size(), 9u);
}

TEST_F(BoardProgressTest, UnreadableCellsRestoreAsFarAsTheyParseWithOneLogLine) {
    // Filled first, so finding it available later proves that the unknown kind emptied the cell
    // and did not just skip it.
    Cell(0, 0).PlaceBlock(BlockID::Block, true, "Block1");
    ProgressData record;
    record.gridData = {"Wall-X-1-1,Block-Block2-0-0,Gold-Gold-a-b,Pearl-Pearl-0-0"};
    engine::LogCapture log;

    const auto restored = BoardProgress::UpdateBoard(*board, &record);

    EXPECT_TRUE(Cell(0, 0).IsAvailable());
    EXPECT_EQ(Cell(0, 1).blockID, BlockID::Block);
    EXPECT_EQ(Cell(0, 2).blockID, BlockID::Gold);
    EXPECT_EQ(Cell(0, 2).Hp(), 0);
    EXPECT_EQ(Cell(0, 3).blockID, BlockID::Pearl);
    // Cells are counted, not fields: the Gold cell has two bad numbers but adds one, and the
    // unknown kind adds the other.
    EXPECT_EQ(restored.UnreadableCells, 2);
    EXPECT_EQ(log.Count("[BoardProgress] UpdateBoard"), 1u);
}

TEST_F(BoardProgressTest, MultiplierValuesGoBackToTheirCellsAndLostOnesAreDropped) {
    auto spawner = goals->ScoreModeMultiplierSpawner();
    ASSERT_TRUE(spawner);
    spawner->IsActive = true;
    const int onBlock = Cell(2, 3).DictId;
    const int onEmpty = Cell(5, 5).DictId;
    // One value sits on a cell the record will fill, the other on a cell that stays empty.
    spawner->SpawnedValues = {{onBlock, 3}, {onEmpty, 2}};
    std::vector<int> activated;
    // Stands in for the real activation and notes which cells it was called for. The fixture's
    // ResetSeams takes it out again.
    ProgressHooks::ActivateScoreMultiplierBonus = [&](Block& cell, Gameplay::ScoreModeMultiplierSpawner&) {
        activated.push_back(cell.DictId);
    };
    ProgressData record;
    // The third entry is row 2 and its fourth cell is column 3, which puts a block under onBlock.
    // No entry reaches row 5, so the value on onEmpty has no block to return to.
    record.gridData = {"", "", "Empty--0-0,Empty--0-0,Empty--0-0,Block-Block4-0-0"};
    engine::LogCapture log;

    BoardProgress::UpdateBoard(*board, &record);

    EXPECT_EQ(spawner->SpawnedValues, (std::map<int, int>{{onBlock, 3}}));
    EXPECT_EQ(activated, std::vector<int>{onBlock});
    EXPECT_TRUE(log.Contains("Block with Score Multiplier ID " + std::to_string(onEmpty) + " not found in the grid."));
}

// A null record and a record without rows must both change nothing; the filled cell would reveal a
// board that had been wiped.
TEST_F(BoardProgressTest, NoRecordLeavesTheBoardAsBuilt) {
    Cell(1, 1).PlaceBlock(BlockID::Block, true, "Block1");
    const auto rows = BoardProgress::GetGridData(*board);
    BoardProgress::UpdateBoard(*board, nullptr);
    ProgressData noRows;
    BoardProgress::UpdateBoard(*board, &noRows);
    EXPECT_EQ(BoardProgress::GetGridData(*board), rows);
}

} // namespace
} // namespace progress_tests
