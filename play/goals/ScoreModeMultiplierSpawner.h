#pragma once

#include "play/levels/ScoreModeMultiplierSpawnerConfig.h"

#include <functional>
#include <map>
#include <optional>

namespace Gameplay {

// The score-multiplier values of one run: which cells carry a bonus value and
// when the next ones appear. Every operation does nothing (or answers 0) while
// the run has no config. The callbacks are views and are not saved.
class ScoreModeMultiplierSpawner {
public:
    using Config = ScoreModeMultiplierSpawnerConfig;
    using ValueChanged = std::function<void(int value)>;

    bool IsActive = false;
    std::optional<Config> ConfigData;
    // Cell DictId -> value above 0.
    std::map<int, int> SpawnedValues;
    int MovesRemainingToSpawn = 0;

    void Init(std::optional<Config> config);
    // One placement: 0 until the countdown runs out, then a new amount.
    int GetSpawnAmount();
    // Registers or replaces the view callback; a cell without a value gets a new one.
    void SpawnMultiplierValueOf(int id, ValueChanged onValueChanged);
    int GetMultiplierValueOf(int id) const;
    void RemoveMultiplierValueOf(int id);
    // Every value drops by one; values reaching 0 leave with their callback.
    void DecreaseMultiplierValues();
    int GetFinalBonusScoreOf(int id) const;

private:
    std::map<int, ValueChanged> onValueChanged;
};

} // namespace Gameplay
