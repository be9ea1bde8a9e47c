#include "play/levels/GemDesignIds.h"

BlockID GemDesignIds::ToBlockID(std::string_view designId) {
    if (designId == "GemPurple") return BlockID::Sapphire;
    if (designId == "GemYellow") return BlockID::Gold;
    if (designId == "GemRed") return BlockID::Ruby;
    if (designId == "GemBlue") return BlockID::Diamond;
    return BlockID::Block;
}
