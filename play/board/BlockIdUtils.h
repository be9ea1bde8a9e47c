#pragma once

#include "foundation/BlockID.h"

#include <string>
#include <string_view>

// Groups, design names and sprite tags of cell contents.
class BlockIdUtils {
public:
    // Sapphire, Gold, Ruby, RubyC, RubyR, Diamond, Pearl.
    static bool IsGem(BlockID id);
    // Every content above a plain block.
    static bool IsSpecialBlock(BlockID id);
    // Contents drawn by their own view instead of the cell's image.
    static bool IsUseSpecialVisual(BlockID id);
    // A cleared cell of this kind keeps its content.
    static bool IsInvulnerableBlock(BlockID id);
    // Only plain blocks carry a score-multiplier marker.
    static bool IsScoreMultiplierActiveableBlocks(BlockID id);

    // "GemRed" and so on; empty for Pearl and every non-gem.
    static std::string ToGemDesignId(BlockID id);
    // Any text that is not a gem design name is a plain block.
    static BlockID ToBlockID(std::string_view designId);

    // A random colour "BlockN" for Block, the content's name otherwise.
    static std::string ToBlockSpriteTag(BlockID id);
    // "BlockN" for a colour 1..7, a random colour 1..6 otherwise.
    static std::string GetNormalBlockSpriteTagOfColorId(int colorId);
    // One of the plain-block colours "Block1" .. "Block7".
    static bool IsNormalBlockSpriteTag(std::string_view tag);

    // RubyC and RubyR count as Ruby for bonus points.
    static BlockID ToBonusId(BlockID id);
    static std::string Name(BlockID id);
};
