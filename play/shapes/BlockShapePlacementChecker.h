#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "play/shapes/ShapeBits.h"

#include <vector>

class Block;
class BlockShape;

namespace engine {
class Transform;
}

// The fit test: can a shape be placed anywhere on the board? The board's free
// cells are kept as a bit board beside the cell objects, so a test is a handful
// of shifts; the clone-and-probe scan is kept as the reference.
class BlockShapePlacementChecker : public engine::Component {
public:
    // Transforms of the last clone's active tiles, and that clone.
    std::vector<engine::Transform*> activeBlocks;
    engine::Transform* shapeClone = nullptr;

    bool CheckShapeCanbePlaced(BlockShape& shape);
    // Clone-and-probe: a copy of the shape is moved over every empty cell and its
    // tiles probe the cells' colliders.
    bool CheckShapeCanbePlacedByScan(BlockShape& shape);
    bool CheckCanPlaceShapeAtPosition(engine::Vector3 worldPosition);
    Block* GetHittingBlock(const engine::Transform& tile) const;

    // Reads the free cells of the board into the bit board.
    void SyncBoard();
    // The test against the bit board as last synced.
    bool FitsOnSyncedBoard(const BlockShape& shape) const;
    const BoardBits& Board() const { return board; }

private:
    BoardBits board;
    bool boardSupported = false;
};
