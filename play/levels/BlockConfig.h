#pragma once

#include <cstdint>

namespace LevelDesign {

// Blocks of one hit-point value that a remove-blocks goal asks for.
struct BlockConfig {
    int32_t Hp = 0;
    int32_t Amount = 0;
};

} // namespace LevelDesign
