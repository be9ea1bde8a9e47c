/*
 * Holds a mode's ladybug goals, keeping an absent list distinct from an empty one.
 */
#pragma once

#include "play/levels/LadyBugConfig.h"

#include <optional>
#include <vector>

namespace LevelDesign {

class LadyBugModeConfig : public ModeConfigData {
public:
    std::optional<std::vector<LadyBugConfig>> LadyBugs;
};

} // namespace LevelDesign
