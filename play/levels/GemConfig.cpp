/*
 * Finds a gem goal's UI sprite tag by converting its design id to a BlockID first.
 */
#include "play/levels/GemConfig.h"

#include "foundation/utils/Utils.h"
#include "play/levels/GemDesignIds.h"

namespace LevelDesign {

std::string GemConfig::GetSpriteTag() const { return Utils::GetBlockSpriteTagUI(GemDesignIds::ToBlockID(Id)); }

} // namespace LevelDesign
