#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Gameplay {

// Tuning of the score-multiplier cells; the spawner's Config. Remote only: the
// built-in record has no level list, so the feature stays off without it.
struct ScoreModeMultiplierSpawnerConfig {
    int32_t BaseMultiplier = 0;
    std::optional<std::vector<int32_t>> LevelsActive;
    int32_t MultiplierMaxValue = 0;
    int32_t MultiplierMinValue = 0;
    int32_t MaxMovesToSpawn = 0;
    int32_t MinMovesToSpawn = 0;
    int32_t MaxSpawnAmount = 0;
    int32_t MinSpawnAmount = 0;
};

} // namespace Gameplay
