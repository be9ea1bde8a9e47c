/*
 * Builds a spawner config from a JSON object, starting from the struct's defaults and overwriting
 * a number only when its member is present and not null. The level list is handled apart, because
 * having no list and having an empty one are different results.
 */
#include "play/levels/ScoreModeMultiplierConfigReader.h"

#include "engine/core/Log.h"
#include "play/levels/LooseJson.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Gameplay {

using LevelDesign::LooseJson;

ScoreModeMultiplierSpawnerConfig ScoreModeMultiplierConfigReader::Read(const nlohmann::json& value) {
    if (!value.is_object()) throw std::runtime_error("ScoreModeMultiplierConfig is not an object");
    ScoreModeMultiplierSpawnerConfig config;
    auto read = [&](const char* key, int32_t& field) {
        if (LooseJson::Has(value, key)) field = LooseJson::IntOf(value.at(key));
    };
    read("base_multiplier_score_amount", config.BaseMultiplier);
    read("score_multipliers_max_value", config.MultiplierMaxValue);
    read("score_multipliers_min_value", config.MultiplierMinValue);
    read("score_multipliers_max_moves_to_spawn", config.MaxMovesToSpawn);
    read("score_multipliers_min_moves_to_spawn", config.MinMovesToSpawn);
    read("max_score_multipliers_spawn_amount", config.MaxSpawnAmount);
    read("min_score_multipliers_spawn_amount", config.MinSpawnAmount);

    auto levels = value.find("levels_with_score_multipliers");
    if (levels != value.end() && levels->is_array()) {
        std::vector<int32_t> active;
        // Only numbers are taken, since IntOf would also accept text and turn other kinds into 0:
        // [3, "5", null, 8] gives 3 and 8.
        for (const nlohmann::json& level : *levels)
            if (level.is_number()) active.push_back(LooseJson::IntOf(level));
        // An empty array still sets LevelsActive, to an empty list.
        config.LevelsActive = std::move(active);
    } else {
        engine::Log::Error("ScoreModeMultiplierConfig: levels_with_score_multipliers is not an array.");
    }
    return config;
}

} // namespace Gameplay
