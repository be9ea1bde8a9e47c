#pragma once

#include <cstdint>

namespace LevelDesign {

// A journey level: which puzzle it plays and its base difficulty step.
struct LevelData {
    int32_t Level = 0;
    int32_t PuzzleId = 0;
    int32_t DefaultShapeSpawnDifficulty = 0;
};

} // namespace LevelDesign
