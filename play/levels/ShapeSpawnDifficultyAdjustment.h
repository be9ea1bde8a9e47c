#pragma once

#include <cstdint>

namespace LevelDesign {

// Win and loss streak lengths that move the player's difficulty index; 0 switches a direction off.
struct ShapeSpawnDifficultyAdjustment {
    int32_t Wins = 0;
    int32_t Loses = 0;
};

} // namespace LevelDesign
