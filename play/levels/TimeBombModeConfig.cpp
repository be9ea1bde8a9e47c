/*
 * Adds up the Amount of the bomb entries, giving 0 without a list.
 */
#include "play/levels/TimeBombModeConfig.h"

namespace LevelDesign {

int TimeBombModeConfig::GetAmountNeedToCollect() const {
    int sum = 0;
    if (TimeBombs)
        for (const TimeBombConfig& bomb : *TimeBombs) sum += bomb.Amount;
    return sum;
}

} // namespace LevelDesign
