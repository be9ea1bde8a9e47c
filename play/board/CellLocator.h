#pragma once

#include "engine/core/Math.h"
#include "play/board/BoardLines.h"

#include <vector>

// Finds the board cell under a world point by arithmetic on the grid instead
// of asking every collider of the scene: the corner cells give the grid's axes
// on screen, which name the nearest cell, and that cell's own collider (or a
// neighbour's, where the sub-grid gaps bend the grid) decides. The answer is
// the collider query's: cells holding a block have their collider disabled.
class CellLocator {
public:
    explicit CellLocator(const std::vector<BlockList>& rows);

    // Null over a filled cell, a gap or outside the board.
    Block* Find(engine::Vector2 worldPoint) const;

private:
    static bool Hits(const Block& cell, engine::Vector2 worldPoint);

    const std::vector<BlockList>& rows;
    engine::Vector2 origin;
    engine::Matrix2D toGrid; // world offset from the first cell to (column, row)
    bool regular = false;
};
