/*
 * Turns the board into saved cells and back. Saving goes through CellData, which feeds both the
 * row texts of GetGridData and the plain values of GetCells. Restoring a record parses its texts
 * into the same plain cells and passes them to the second UpdateBoard, which places the blocks,
 * gathers hive and multiplier cells on the way, then hands those to the goal tracker and lastly
 * hides leftover markers. Separators are not escaped, so a sprite tag or hive id must contain
 * neither '-' nor ','.
 */
#include "play/progress/BoardProgress.h"

#include "engine/core/Log.h"
#include "foundation/utils/EnumText.h"
#include "foundation/utils/TextSplit.h"
#include "play/board/Block.h"
#include "play/board/BlockIdUtils.h"
#include "play/board/GamePlay.h"
#include "play/cells/ScoreMultiplierBonusBlock.h"
#include "play/goals/GameplayManager.h"
#include "play/goals/ScoreModeMultiplierSpawner.h"
#include "play/levels/LooseJson.h"
#include "play/progress/ProgressData.h"
#include "play/progress/ProgressHooks.h"

#include <algorithm>

namespace {

// A part that is not a number reads as 0.
int32_t IntPart(std::string_view part, bool& clean) {
    if (auto value = LevelDesign::LooseJson::TryParseInt32(part)) return *value;
    // The flag is only ever lowered here, so one bad part still counts after later parts read
    // well.
    clean = false;
    return 0;
}

} // namespace

int BoardProgress::MultiplierIdOf(const Block& cell) {
    // A negative id means that the cell has no marker id to use, and 0 is a valid one.
    const int id = cell.ScoreMultiplierBonusBlockId();
    return id >= 0 ? id : cell.DictId;
}

// Changes the cell itself when its hit points are negative. In the row text a minus sign would
// also be taken for the '-' separator and shift the parts after it.
BlockSaveData BoardProgress::CellData(Block& cell, std::string_view hiveId) {
    if (cell.maxHp < 0) cell.maxHp = 0;
    if (cell.hp < 0) cell.UpdateCurrentHp(0);
    BlockSaveData data{cell.blockID, cell.BlockSpriteTag, cell.maxHp, cell.hp, {}};
    // For other kinds of cell the passed id is ignored.
    if (cell.blockID == BlockID::Hive) data.HiveId = std::string(hiveId);
    return data;
}

// A cell with tag "T", maximum 3 and current 2 ends in "-T-3-2"; a hive id, when there is one,
// follows as a fifth part. ParseBlockSaveData reads the parts by position, so their order must
// stay the same in both.
std::string BoardProgress::GetIDToSave(Block& cell, std::string_view hiveId) {
    const BlockSaveData data = CellData(cell, hiveId);
    std::string text = EnumText::Name(data.BlockID);
    text += '-';
    text += data.BlockSpriteTag;
    text += '-';
    text += std::to_string(data.MaxHp);
    text += '-';
    text += std::to_string(data.Hp);
    if (!data.HiveId.empty()) {
        text += '-';
        text += data.HiveId;
    }
    return text;
}

std::string BoardProgress::GetRowText(const std::vector<Block*>& row, const HiveIdLookup& hiveIdOf) {
    std::string text;
    bool first = true;
    for (Block* cell : row) {
        if (cell == nullptr) continue;
        if (!first) text += ',';
        first = false;
        const std::string hiveId = hiveIdOf && cell->blockID == BlockID::Hive ? hiveIdOf(*cell) : std::string();
        text += GetIDToSave(*cell, hiveId);
    }
    return text;
}

namespace {

// The returned lookup holds a plain pointer to the goal tracker, so it must not be kept longer
// than the call that asked for it. Without a tracker it is empty, which callers test before use.
BoardProgress::HiveIdLookup OrGoalsHives(const BoardProgress::HiveIdLookup& lookup) {
    if (lookup) return lookup;
    if (GameplayManager* goals = GameplayManager::Instance())
        return [goals](const Block& cell) { return goals->HiveIdOf(cell); };
    return {};
}

} // namespace

std::vector<BoardProgress::SavedCell> BoardProgress::GetCells(const GamePlay& board, const HiveIdLookup& lookup) {
    const HiveIdLookup hiveIdOf = OrGoalsHives(lookup);
    std::vector<SavedCell> cells;
    cells.reserve(board.allRows.size() * board.allRows.size());
    for (size_t r = 0; r < board.allRows.size(); ++r) {
        const auto& row = board.allRows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            Block* cell = row[c];
            if (cell == nullptr) continue;
            const std::string hiveId = hiveIdOf && cell->blockID == BlockID::Hive ? hiveIdOf(*cell) : std::string();
            // Row and column are stored with the cell, so the place survives even when null cells
            // are skipped.
            cells.push_back({static_cast<int>(r), static_cast<int>(c), CellData(*cell, hiveId)});
        }
    }
    return cells;
}

std::vector<std::string> BoardProgress::GetGridData(const GamePlay& board, const HiveIdLookup& lookup) {
    const HiveIdLookup hiveIdOf = OrGoalsHives(lookup);
    std::vector<std::string> rows;
    rows.reserve(board.allRows.size());
    for (const auto& row : board.allRows) rows.push_back(GetRowText(row, hiveIdOf));
    return rows;
}

BlockSaveData BoardProgress::ParseBlockSaveData(std::string_view text) {
    bool clean = true;
    return ParseBlockSaveData(text, clean);
}

// Reads as much as it can. An unknown id gives an Empty cell and lowers the flag; parts missing at
// the end keep their defaults and do not lower it.
BlockSaveData BoardProgress::ParseBlockSaveData(std::string_view text, bool& clean) {
    clean = true;
    BlockSaveData data;
    const auto parts = SplitText(text, '-');
    BlockID id = BlockID::Empty;
    if (!EnumText::TryParse(parts[0], id)) {
        clean = false;
        return data;
    }
    // The remaining parts of an empty cell are not looked at, so they cannot make it unclean.
    if (id == BlockID::Empty) return data;
    data.BlockID = id;
    if (parts.size() > 1) data.BlockSpriteTag = std::string(parts[1]);
    if (parts.size() > 2) data.MaxHp = IntPart(parts[2], clean);
    if (parts.size() > 3) data.Hp = IntPart(parts[3], clean);
    if (parts.size() > 4) data.HiveId = std::string(parts[4]);
    return data;
}

void BoardProgress::RestoreMultipliers(const std::shared_ptr<Gameplay::ScoreModeMultiplierSpawner>& spawner,
                                       const std::map<int, Block*>& multiplierCells) {
    // Without an active spawner the values are neither restored nor dropped.
    if (spawner == nullptr || !spawner->IsActive) return;
    // A copy, so that removing a value from the spawner below cannot disturb this loop.
    const auto spawned = spawner->SpawnedValues;
    for (const auto& [id, value] : spawned) {
        auto found = multiplierCells.find(id);
        if (found == multiplierCells.end()) {
            engine::Log::Error("Block with Score Multiplier ID " + std::to_string(id) + " not found in the grid.");
            spawner->RemoveMultiplierValueOf(id);
            continue;
        }
        found->second->ActivateScoreMultiplierBonus(spawner);
        ProgressHooks::CallActivateScoreMultiplierBonus(*found->second, *spawner);
    }
}

void BoardProgress::HideStaleMarkers(const GamePlay& board) {
    for (const auto& row : board.allRows)
        for (Block* cell : row)
            if (ScoreMultiplierBonusBlock* marker = cell->scoreMultiplierBonusBlock.Get();
                marker != nullptr && marker->IsShown() && !marker->IsActivated())
                marker->UpdateUI(0, false);
}

BoardProgress::RestoreResult BoardProgress::UpdateBoard(GamePlay& board, const ProgressData* record) {
    if (record == nullptr) return {};
    const int side = board.BoardSize();
    // The smaller count wins: on a board of side 8, a record with 10 rows uses the first 8 and one
    // with 5 rows leaves the last 3 as built.
    const int rows = std::min<int>(side, static_cast<int>(record->gridData.size()));
    std::vector<SavedCell> cells;
    int unreadable = 0;
    for (int i = 0; i < rows; ++i) {
        const auto texts = SplitText(record->gridData[i], ',');
        const int columns = std::min<int>(side, static_cast<int>(texts.size()));
        for (int j = 0; j < columns; ++j) {
            bool clean = true;
            // A text with an unknown id still adds an entry, an Empty one, so its cell is cleared
            // instead of staying as built.
            cells.push_back({i, j, ParseBlockSaveData(texts[j], clean)});
            // Counts cells, not parts: a cell with both hit point numbers unreadable adds 1.
            if (!clean) ++unreadable;
        }
    }
    RestoreResult result = UpdateBoard(board, cells);
    // The overload for plain cells parses no text and leaves this count at 0, so it is filled in
    // afterwards.
    result.UnreadableCells = unreadable;
    if (unreadable > 0)
        engine::Log::Warning("[BoardProgress] UpdateBoard: " + std::to_string(unreadable) +
                             " saved cells could not be read; they were restored as far as they parse");
    return result;
}

BoardProgress::RestoreResult BoardProgress::UpdateBoard(GamePlay& board, const std::vector<SavedCell>& cells) {
    RestoreResult result;
    const int side = board.BoardSize();
    for (const SavedCell& entry : cells) {
        if (entry.Row < 0 || entry.Row >= side || entry.Col < 0 || entry.Col >= side) continue;
        Block* cell = board.GetBlock(entry.Row, entry.Col);
        if (cell == nullptr) continue;
        const BlockSaveData& saved = entry.Data;
        if (saved.BlockID == BlockID::Empty) {
            cell->PlaceBlock(BlockID::Empty, true, "Empty");
            continue;
        }
        // A bomb is re-armed this way too: the maximum is its starting count, the current value its moves left.
        cell->PlaceBlock(saved.BlockID, saved.MaxHp, true, saved.BlockSpriteTag);
        // For a bomb this sets the turns left; none left keeps it exploded instead of counting on from 0.
        cell->UpdateCurrentHp(saved.Hp);
        // A Hive cell without a hive id was written by a cell that belonged to no hive.
        if (saved.BlockID == BlockID::Hive && !saved.HiveId.empty()) result.Hives[saved.HiveId].push_back(cell);
        // Asked after the block is placed, so the id is that of the cell in its restored state.
        if (BlockIdUtils::IsScoreMultiplierActiveableBlocks(saved.BlockID))
            result.MultiplierCells[MultiplierIdOf(*cell)] = cell;
    }
    if (GameplayManager* goals = GameplayManager::Instance()) {
        if (!result.Hives.empty()) goals->CreateHives(result.Hives);
        // Uses the cells gathered above, so it has to wait until the loop has placed them all.
        RestoreMultipliers(goals->ScoreModeMultiplierSpawner(), result.MultiplierCells);
    }
    // Must follow RestoreMultipliers: a marker that is shown but not yet activated counts as stale
    // here, and its value would be hidden. It runs without a goal tracker too.
    HideStaleMarkers(board);
    return result;
}
