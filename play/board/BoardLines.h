#pragma once

#include <vector>

class Block;

using BlockList = std::vector<Block*>;

// The cells of a board by line, as the game's board and the tutorial's keep
// them. The lists only refer to the cells; the cell objects belong to the board root.
struct BoardLines {
    BoardLines() = default;
    explicit BoardLines(int blocksPerRow) : subGridBlocksPerRow(blocksPerRow) {}

    std::vector<BlockList> allRows;
    std::vector<BlockList> allColumns;
    std::vector<BlockList> allGrids;
    // The cells the preview shows as part of a line about to clear.
    BlockList highlightingBlocks;
    int subGridSize = 3;
    int subGridBlocksPerRow = 3;
};
