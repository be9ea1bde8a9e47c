#pragma once

#include "play/levels/ScoreModeMultiplierSpawnerConfig.h"

#include <nlohmann/json_fwd.hpp>

namespace Gameplay {

class ScoreModeMultiplierConfigReader {
public:
    // A fresh config from a JSON object (throws on anything else); a missing
    // member stays 0, a level list that is not an array is logged and left out.
    static ScoreModeMultiplierSpawnerConfig Read(const nlohmann::json& value);
};

} // namespace Gameplay
