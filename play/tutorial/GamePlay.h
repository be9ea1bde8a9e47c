#pragma once

#include "engine/schedule/Routine.h"
#include "foundation/core/Corvend/Singleton.h"
#include "play/board/BoardLines.h"

#include <string>
#include <vector>

class Block;
class GameModeSettings;

namespace Corvend::Tutorial {

using BlockList = std::vector<::Block*>;

// The tutorial board's rules: rows, columns and sub-grids of the play cells,
// the preview of the lines a drop would complete and their clearing. No
// scoring, combos, gems or bus events.
class GamePlay : public Corvend::Singleton<GamePlay>, public BoardLines {
public:
    // The tutorial's board has two sub-grids a row.
    GamePlay() : BoardLines(2) {}

    // The board record in force, set by the tutorial controller; none reads as the defaults.
    const GameModeSettings* currentModeSettings = nullptr;

    const GameModeSettings& ModeSettings() const;
    int BoardSize() const { return static_cast<int>(allRows.size()); }

    void OnBoardGridReady();
    void PrepareBlockGrids();
    const BlockList& GetEntireRow(int rowId) const;
    const BlockList& GetEntireColumn(int columnId) const;
    const BlockList& GetEntireGrid(int gridId) const;
    ::Block* GetBlock(int rowId, int columnId) const;

    // Every row, column and sub-grid through the given cells whose cells all
    // count as filled, each line once, in the order the cells meet them.
    std::vector<BlockList> GetCompletedLines(const BlockList& hittingBlocks) const;
    // Lights the lines the drop would complete in the shape's colour and drops
    // the light of cells no longer in one; answers the number of lit cells.
    int CheckAndHighlightBreakingBlock(const BlockList& hittingBlocks, const std::string& blockSpriteTag);
    void StopHighlight();
    // Ends the preview and clears the completed lines, each cell by cell;
    // answers the number of cells that clear.
    int CheckAndRemoveBreakingBlock(const BlockList& hittingBlocks);

    static constexpr double CellClearInterval = 0.03;

private:
    engine::Routine ClearLineRoutine(BlockList line);
};

} // namespace Corvend::Tutorial
