/*
 * Adds up the Amount of the block entries, giving 0 without a list.
 */
#include "play/levels/RemoveBlockModeConfig.h"

namespace LevelDesign {

int RemoveBlockModeConfig::GetAmountNeedToCollect() const {
    int sum = 0;
    if (Blocks)
        for (const BlockConfig& block : *Blocks) sum += block.Amount;
    return sum;
}

} // namespace LevelDesign
