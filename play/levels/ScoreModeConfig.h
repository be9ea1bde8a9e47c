/*
 * Holds a score goal as one number, 0 until set.
 */
#pragma once

#include "play/levels/ModeConfigData.h"

#include <cstdint>

namespace LevelDesign {

class ScoreModeConfig : public ModeConfigData {
public:
    int32_t Score = 0;
};

} // namespace LevelDesign
