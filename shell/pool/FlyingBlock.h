#pragma once

#include "foundation/BlockID.h"
#include "shell/pool/FlyingPiece.h"

// A block or star flying into a cell or to the goal panel.
class FlyingBlock : public FlyingPiece {
public:
    using FlyingPiece::Move;
    // Flies the UI picture of the cell content.
    void Move(BlockID blockId, engine::Vector3 from, engine::Vector3 to, std::function<void()> callback = {});
};
