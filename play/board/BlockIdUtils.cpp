#include "play/board/BlockIdUtils.h"

#include "foundation/utils/EnumText.h"

bool BlockIdUtils::IsGem(BlockID id) {
    return static_cast<int>(id) >= static_cast<int>(BlockID::Sapphire) &&
           static_cast<int>(id) <= static_cast<int>(BlockID::Pearl);
}

bool BlockIdUtils::HasOwnVisual(BlockID id) {
    return id == BlockID::TimeBomb || id == BlockID::Star || id == BlockID::Hive;
}

BlockID BlockIdUtils::ToBonusId(BlockID id) {
    return (id == BlockID::RubyC || id == BlockID::RubyR) ? BlockID::Ruby : id;
}

std::string BlockIdUtils::Name(BlockID id) { return EnumText::Name(id); }
