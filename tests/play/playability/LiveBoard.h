#pragma once

#include "GreedyPlayer.h"

#include "engine/core/Math.h"

class BlockShape;
class BlockShapesController;
class GamePlay;

namespace playability {

// The running board and the offered row as a player reads them off the
// screen, and where a finger lets go to place a shape.
class LiveBoard {
public:
    static Occupancy Cells(const GamePlay& board);
    // Each slot's shape as it is turned on screen.
    static Offer Shapes(const BlockShapesController& tray);
    // The sub-grid side that counts as a line, 0 where sub-grids do not clear.
    static int SubGridSide(const GamePlay& board);
    // The greedy player's pick on this board and row.
    static std::optional<Placement> Choose(const GamePlay& board, const BlockShapesController& tray);
    static std::vector<Placement> AllPlacements(const GamePlay& board, const BlockShapesController& tray);

    // Where the finger lets go: the shape's tiles centre over the placement's
    // cells, the shape riding its drag offset above the finger.
    static engine::Vector2 DropPoint(const GamePlay& board, const BlockShapesController& tray, const Placement& placement);
    // Where the finger lets go so that the shape's first tile lands on the
    // centre of `cell`, at the row's scale `unit`.
    static engine::Vector2 FirstTileDropPoint(const BlockShape& shape, engine::Vector3 cell, float unit);
    // The placement's cells are filled, unless a completed line emptied them again.
    static bool Landed(const GamePlay& board, const Placement& placement);
};

} // namespace playability
