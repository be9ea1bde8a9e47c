/*
 * Holds a mode's gem goals, keeping an absent list distinct from an empty one.
 */
#pragma once

#include "play/levels/GemConfig.h"

#include <optional>
#include <vector>

namespace LevelDesign {

class CollectGemModeConfig : public ModeConfigData {
public:
    std::optional<std::vector<GemConfig>> Gems;
};

} // namespace LevelDesign
