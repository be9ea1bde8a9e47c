#pragma once

#include "foundation/BlockID.h"

#include <string>

// Groups and names of cell contents, as far as the board needs them.
class BlockIdUtils {
public:
    // Sapphire to Pearl.
    static bool IsGem(BlockID id);
    // Contents drawn by their own part instead of the cell's image.
    static bool HasOwnVisual(BlockID id);
    // RubyC and RubyR count as Ruby for bonus points.
    static BlockID ToBonusId(BlockID id);
    static std::string Name(BlockID id);
};
