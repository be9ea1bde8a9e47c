#pragma once

#include <cstdint>

namespace LevelDesign {

// Time bombs with one starting count of moves.
struct TimeBombConfig {
    int32_t Time = 0;
    int32_t Amount = 0;
};

} // namespace LevelDesign
