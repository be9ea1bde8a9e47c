#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "play/shapes/BoardBits.h"

namespace Corvend::Tutorial {

class BlockShape;
class GamePlay;

// Whether a tutorial shape can go anywhere on the tutorial board. Only cells a
// shape can target count as free: empty ones whose collider is on, so the
// dimmed part of the board never fits anything.
class BlockShapePlacementChecker : public engine::Component {
public:
    // The scene's tutorial board when not set.
    engine::Weak<GamePlay> gamePlay;

    bool CheckShapeCanbePlaced(const BlockShape& shape);
    // Reads the targetable cells of the board.
    void SyncBoard();
    const BoardBits& Board() const { return board; }

private:
    BoardBits board;
};

} // namespace Corvend::Tutorial
