#include "play/goals/ScoreModeMultiplierSpawner.h"

#include "engine/core/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Gameplay {

namespace {
// Both ends included, in either order; in 64 bits, since remote tuning and
// saved runs may name any 32-bit bounds.
int RangeInclusive(int a, int b) {
    const int64_t low = std::min(a, b);
    const int64_t high = std::max(a, b);
    const uint64_t span = static_cast<uint64_t>(high - low) + 1;
    return static_cast<int>(low + static_cast<int64_t>(engine::Random::Shared().NextBelow(span)));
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
    // A saved countdown may hold any value; at the lower bound it is simply due.
    if (MovesRemainingToSpawn > std::numeric_limits<int>::min()) --MovesRemainingToSpawn;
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
        // Values are above 0; a config whose range reaches below 1 spawns none that last.
        const int lowered = std::max(value, 1) - 1;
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
    const int64_t bonus = int64_t{GetMultiplierValueOf(id)} * ConfigData->BaseMultiplier;
    return static_cast<int>(
        std::clamp<int64_t>(bonus, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace Gameplay
