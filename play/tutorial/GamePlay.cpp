/*
 * Keeps the tutorial board's cells as rows, columns and sub-grids and finds the lines that a set
 * of cells completes. The generator fills the rows, and OnBoardGridReady derives the other two
 * groupings from them. The preview and the removal share one search for completed lines; the
 * preview remembers its lit cells between calls, while removal empties the lines through timed
 * routines.
 */
#include "play/tutorial/GamePlay.h"

#include "foundation/core/SceneObjects.h"
#include "play/board/Block.h"
#include "play/board/BreakingBlockSet.h"
#include "play/board/GamePlay.h"
#include "play/shapes/GameModeSettings.h"
#include "shell/audio/AudioController.h"

#include <algorithm>

namespace Corvend::Tutorial {
namespace {

// Lets the line getters return a reference even for an index out of range.
const BlockList NoCells;

const BlockList& LineAt(const std::vector<BlockList>& lines, int index) {
    return index >= 0 && index < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(index)] : NoCells;
}

// An empty line must be ruled out first, because all_of is true for an empty range and an unknown
// line would count as complete.
bool AllFilled(const BlockList& line) {
    return !line.empty() && std::all_of(line.begin(), line.end(), [](const ::Block* cell) { return cell->isFilled; });
}

} // namespace

const GameModeSettings& GamePlay::ModeSettings() const {
    static const GameModeSettings defaults;
    return currentModeSettings != nullptr ? *currentModeSettings : defaults;
}

// Takes the number of columns from the first row and files each cell by its ColumnId. Rows are
// walked from the top, so every column ends up in row order.
void GamePlay::OnBoardGridReady() {
    allColumns.assign(allRows.empty() ? 0 : allRows.front().size(), BlockList{});
    for (const BlockList& row : allRows)
        for (::Block* cell : row)
            if (cell->ColumnId >= 0 && cell->ColumnId < static_cast<int>(allColumns.size()))
                allColumns[static_cast<size_t>(cell->ColumnId)].push_back(cell);
    // Needs the rows in place, as BoardSize counts them.
    PrepareBlockGrids();
    highlightingBlocks.clear();
}

void GamePlay::PrepareBlockGrids() {
    subGridSize = ::GamePlay::SubGridSide(ModeSettings().subGridSize);
    subGridBlocksPerRow = BoardSize() / subGridSize;
    allGrids.assign(static_cast<size_t>(subGridBlocksPerRow * subGridBlocksPerRow), BlockList{});
    for (const BlockList& row : allRows) {
        for (::Block* cell : row) {
            // Sub-grids are numbered left to right, then down. With side 3 and two a row, the cell
            // at row 4, column 2 gets 2 / 3 + (4 / 3) * 2 = 2, the lower left one.
            cell->GridId = cell->ColumnId / subGridSize + (cell->RowId / subGridSize) * subGridBlocksPerRow;
            if (cell->GridId < static_cast<int>(allGrids.size())) allGrids[static_cast<size_t>(cell->GridId)].push_back(cell);
        }
    }
}

const BlockList& GamePlay::GetEntireRow(int rowId) const { return LineAt(allRows, rowId); }

const BlockList& GamePlay::GetEntireColumn(int columnId) const { return LineAt(allColumns, columnId); }

const BlockList& GamePlay::GetEntireGrid(int gridId) const { return LineAt(allGrids, gridId); }

::Block* GamePlay::GetBlock(int rowId, int columnId) const {
    const BlockList& row = GetEntireRow(rowId);
    return columnId >= 0 && columnId < static_cast<int>(row.size()) ? row[static_cast<size_t>(columnId)] : nullptr;
}

// Relies on isFilled already being true for the cells of a pending drop. The lines are returned as
// copies. The keys stay distinct as long as each kind has fewer than 1000 lines.
std::vector<BlockList> GamePlay::GetCompletedLines(const BlockList& hittingBlocks) const {
    // A line is known by its kind and index: rows 0.., columns 1000.., sub-grids 2000..
    std::vector<int> seen;
    std::vector<BlockList> lines;
    auto consider = [&](int key, const BlockList& line) {
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
        // Noted before the fill test, so an incomplete line is not tested again for the next cell.
        seen.push_back(key);
        if (AllFilled(line)) lines.push_back(line);
    };
    for (const ::Block* cell : hittingBlocks) {
        if (cell == nullptr) continue;
        consider(cell->RowId, GetEntireRow(cell->RowId));
        consider(1000 + cell->ColumnId, GetEntireColumn(cell->ColumnId));
        consider(2000 + cell->GridId, GetEntireGrid(cell->GridId));
    }
    return lines;
}

// Compares the newly completed lines with the cells lit by the previous call and touches just the
// difference.
int GamePlay::CheckAndHighlightBreakingBlock(const BlockList& hittingBlocks, const std::string& blockSpriteTag) {
    BreakingBlockSet lit;
    for (const BlockList& line : GetCompletedLines(hittingBlocks))
        for (::Block* cell : line) lit.Add(cell, 1);
    // Cells that stay lit keep their light, so each line lights once while the preview lasts.
    BlockList kept;
    for (::Block* cell : highlightingBlocks) {
        if (lit.Contains(cell->DictId)) {
            kept.push_back(cell);
            // What remains in the set after this loop are the cells that were not lit before.
            lit.Remove(cell->DictId);
        } else if (SceneObjects::IsLive(cell)) {
            cell->Reset();
        }
    }
    for (const BreakingBlockData& entry : lit.Entries()) {
        entry.block->Highlight(blockSpriteTag, true);
        kept.push_back(entry.block);
    }
    highlightingBlocks = std::move(kept);
    return static_cast<int>(highlightingBlocks.size());
}

void GamePlay::StopHighlight() {
    for (::Block* cell : highlightingBlocks)
        if (SceneObjects::IsLive(cell)) cell->Reset();
    highlightingBlocks.clear();
}

// The count is returned without waiting for the routines, so cells may still be emptying
// afterwards.
int GamePlay::CheckAndRemoveBreakingBlock(const BlockList& hittingBlocks) {
    StopHighlight();
    // Collected before any routine starts. If a line began to clear first, a line crossing it
    // could lose a filled cell and no longer count as complete.
    const std::vector<BlockList> lines = GetCompletedLines(hittingBlocks);
    BreakingBlockSet cleared;
    for (const BlockList& line : lines) {
        for (::Block* cell : line) cleared.Add(cell, 1);
        StartRoutine(ClearLineRoutine(line));
    }
    if (!lines.empty())
        if (AudioController* audio = AudioController::Instance()) audio->PlayLineBreakSound(static_cast<int>(lines.size()));
    return static_cast<int>(cleared.Count());
}

// Takes the line by value because the routine outlives the caller's list.
engine::Routine GamePlay::ClearLineRoutine(BlockList line) {
    // Cells may be destroyed during the waits, so weak handles are kept and looked up again at
    // each turn.
    std::vector<engine::Weak<::Block>> cells(line.begin(), line.end());
    for (const engine::Weak<::Block>& handle : cells) {
        // A cell where two cleared lines cross empties once, by whichever line reaches it first.
        if (::Block* cell = handle.Get(); SceneObjects::IsLive(cell) && !cell->IsAvailable()) cell->Clear();
        // Waits after skipped cells too, which keeps crossing lines at the same pace; six cells
        // take about 0.18 seconds.
        co_await engine::WaitForSeconds(CellClearInterval);
    }
}

} // namespace Corvend::Tutorial
