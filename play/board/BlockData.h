#pragma once

#include "engine/core/Math.h"
#include "foundation/BlockID.h"

class Block;

// Payload of "ON_BLOCK_BREAK". The clearing cell fills the fields after creating it.
class BlockData {
public:
    BlockData() = default;

    ::BlockID BlockID = ::BlockID::Empty;
    engine::Vector3 ClearPosition;
    // The broken cell; valid while the board exists (listeners run synchronously).
    class Block* Block = nullptr;
};
