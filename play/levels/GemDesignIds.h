#pragma once

#include "foundation/BlockID.h"

#include <string_view>

// Gem names used by level design and goal ids ("GemRed" and so on).
class GemDesignIds {
public:
    // Any other text is a plain block.
    static BlockID ToBlockID(std::string_view designId);
};
