#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>

// Payload of "ON_FINISH_PLACING_BLOCK", raised after every release.
class BlockShapePlacedData {
public:
    std::string BlockId;
    int32_t ActiveBlockCount = 0;
    bool IsPlaced = false;
    engine::Vector3 PlacedPosition;
    // Cells cleared by the placement; 0 when not placed.
    int32_t BrokenBlocks = 0;
};
