#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LevelDesign {

// One difficulty step: a weighted pool of shape template ids.
struct ShapeSpawnDifficulty {
    int32_t Difficulty = 0;
    std::vector<std::string> ShapeIds;
    std::vector<float> Weights;
};

} // namespace LevelDesign
