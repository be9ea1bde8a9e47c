#include "play/goals/ScoreModeMultiplierSpawner.h"

#include "engine/core/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <string>

namespace Gameplay {

namespace {
// Both ends included, in either order.
int RangeInclusive(int a, int b) {
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    return engine::Random::Shared().Range(low, high + 1);
}
} // namespace

void ScoreModeMultiplierSpawner::Init(std::optional<Config> config) {
    ConfigData = std::move(config);
    IsActive = ConfigData.has_value();
    SpawnedValues.clear();
    onValueChanged.clear();
    MovesRemainingToSpawn = IsActive ? RangeInclusive(ConfigData->MinMovesToSpawn, ConfigData->MaxMovesToSpawn) : 0;
}

int ScoreModeMultiplierSpawner::GetSpawnAmount() {
    if (!IsActive || !ConfigData) return 0;
    --MovesRemainingToSpawn;
    if (MovesRemainingToSpawn > 0) return 0;
    MovesRemainingToSpawn = RangeInclusive(ConfigData->MinMovesToSpawn, ConfigData->MaxMovesToSpawn);
    return RangeInclusive(ConfigData->MinSpawnAmount, ConfigData->MaxSpawnAmount);
}

void ScoreModeMultiplierSpawner::SpawnMultiplierValueOf(int id, ValueChanged callback) {
    if (!IsActive || !ConfigData) return;
    onValueChanged[id] = std::move(callback);
    if (SpawnedValues.find(id) == SpawnedValues.end())
        SpawnedValues[id] = RangeInclusive(ConfigData->MultiplierMinValue, ConfigData->MultiplierMaxValue);
}

int ScoreModeMultiplierSpawner::GetMultiplierValueOf(int id) const {
    if (!IsActive) return 0;
    auto found = SpawnedValues.find(id);
    return found == SpawnedValues.end() ? 0 : found->second;
}

void ScoreModeMultiplierSpawner::RemoveMultiplierValueOf(int id) {
    if (!IsActive) return;
    SpawnedValues.erase(id);
    onValueChanged.erase(id);
}

void ScoreModeMultiplierSpawner::DecreaseMultiplierValues() {
    if (!IsActive) return;
    std::map<int, int> next;
    for (const auto& [id, value] : SpawnedValues) {
        const int lowered = value - 1;
        auto callback = onValueChanged.find(id);
        if (callback != onValueChanged.end() && callback->second) {
            // A copy: the view may touch the spawner from inside its callback.
            ValueChanged call = callback->second;
            call(lowered);
        } else {
            engine::Log::Error("No onValueChanged callback found for ID " + std::to_string(id) +
                               ". This should not happen.");
        }
        if (lowered <= 0)
            onValueChanged.erase(id);
        else
            next[id] = lowered;
    }
    SpawnedValues = std::move(next);
}

int ScoreModeMultiplierSpawner::GetFinalBonusScoreOf(int id) const {
    if (!IsActive || !ConfigData) return 0;
    return GetMultiplierValueOf(id) * ConfigData->BaseMultiplier;
}

} // namespace Gameplay
