/*
 * Answers questions about cell contents from small constant tables and converts between contents,
 * design names and sprite tags. The group tests are lookups in fixed lists, except the one for
 * special blocks, which relies on the numeric order of the enum. Nothing is stored between calls,
 * but the functions that pick a colour draw from the shared random generator, so equal arguments
 * can give different tags.
 */
#include "play/board/BlockIdUtils.h"

#include "engine/platform/Random.h"
#include "foundation/design/DesignData.h"
#include "foundation/utils/EnumText.h"

#include <algorithm>
#include <array>

namespace {

using enum BlockID;

constexpr std::array GemBlocks{Sapphire, Gold, Ruby, RubyC, RubyR, Diamond, Pearl};
constexpr std::array SpecialVisualBlocks{TimeBomb, Star, Hive};
constexpr std::array InvulnerableBlocks{Hive};
constexpr std::array ScoreMultiplierActiveableBlocks{Block};

template <size_t N>
bool Contains(const std::array<BlockID, N>& list, BlockID id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

struct GemDesignName {
    BlockID Id;
    std::string_view Name;
};

// The first entry of a name is what that name reads back as.
constexpr std::array GemDesignNames{
    GemDesignName{Sapphire, "GemPurple"}, GemDesignName{Gold, "GemYellow"}, GemDesignName{Ruby, "GemRed"},
    GemDesignName{RubyC, "GemRed"},       GemDesignName{RubyR, "GemRed"},   GemDesignName{Diamond, "GemBlue"},
};

std::string ColourTag(int number) { return "Block" + std::to_string(number); }

} // namespace

bool BlockIdUtils::IsGem(BlockID id) { return Contains(GemBlocks, id); }

// Compares enum values, so an enumerator placed after Block becomes special without being added to
// a list here.
bool BlockIdUtils::IsSpecialBlock(BlockID id) { return static_cast<int>(id) > static_cast<int>(BlockID::Block); }

bool BlockIdUtils::IsUseSpecialVisual(BlockID id) { return Contains(SpecialVisualBlocks, id); }

bool BlockIdUtils::IsInvulnerableBlock(BlockID id) { return Contains(InvulnerableBlocks, id); }

bool BlockIdUtils::IsScoreMultiplierActiveableBlocks(BlockID id) { return Contains(ScoreMultiplierActiveableBlocks, id); }

std::string BlockIdUtils::ToGemDesignId(BlockID id) {
    for (const GemDesignName& entry : GemDesignNames)
        if (entry.Id == id) return std::string(entry.Name);
    return {};
}

// Not a full inverse of ToGemDesignId: RubyC gives "GemRed", which reads back as Ruby, and Pearl
// has no name, so it comes back as Block.
BlockID BlockIdUtils::ToBlockID(std::string_view designId) {
    for (const GemDesignName& entry : GemDesignNames)
        if (entry.Name == designId) return entry.Id;
    return BlockID::Block;
}

std::string BlockIdUtils::ToBlockSpriteTag(BlockID id) {
    if (id != BlockID::Block) return Name(id);
    int colours = 8;
    // The bound passed to Range is exclusive: a MaxColor of 5 gives 6, hence Block1 to Block5. The
    // clamp keeps at least one colour and at most seven.
    if (const Design::DesignData* design = Design::DesignData::Instance())
        colours = std::clamp(design->BlockColorConfig.MaxColor + 1, 2, 8);
    return ColourTag(engine::Random::Shared().Range(1, colours));
}

std::string BlockIdUtils::GetNormalBlockSpriteTagOfColorId(int colorId) {
    if (colorId >= 1 && colorId <= 7) return ColourTag(colorId);
    return ColourTag(engine::Random::Shared().Range(1, 7));
}

bool BlockIdUtils::IsNormalBlockSpriteTag(std::string_view tag) {
    for (int colour = 1; colour <= 7; ++colour)
        if (tag == ColourTag(colour)) return true;
    return false;
}

BlockID BlockIdUtils::ToBonusId(BlockID id) { return (id == BlockID::RubyC || id == BlockID::RubyR) ? BlockID::Ruby : id; }

std::string BlockIdUtils::Name(BlockID id) { return EnumText::Name(id); }
