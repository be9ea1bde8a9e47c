/*
 * Passes a restored cell and the multiplier state to the hook, if one is set.
 */
#include "play/progress/ProgressHooks.h"

void ProgressHooks::Reset() { ActivateScoreMultiplierBonus = nullptr; }

void ProgressHooks::CallActivateScoreMultiplierBonus(Block& cell, Gameplay::ScoreModeMultiplierSpawner& spawner) {
    if (ActivateScoreMultiplierBonus) ActivateScoreMultiplierBonus(cell, spawner);
}
