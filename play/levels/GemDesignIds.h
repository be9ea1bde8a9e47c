#pragma once

#include "foundation/BlockID.h"

#include <string_view>

// Kept for older callers: the gem design names live in BlockIdUtils.
class GemDesignIds {
public:
    static BlockID ToBlockID(std::string_view designId);
};
