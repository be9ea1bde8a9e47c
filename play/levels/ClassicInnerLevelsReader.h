#pragma once

#include "play/levels/LevelupSystem.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

// The classic inner levels as shipped: one JSON object with the lists
// "levelupData", "tileData", "gameOverData" and "bonusPointsData", members
// named as the fields, block ids by name.
class ClassicInnerLevelsReader {
public:
    struct Design {
        std::vector<LevelupSystem::LevelupData> levelupData;
        std::vector<LevelupSystem::TileData> tileData;
        std::vector<LevelupSystem::GameOverData> gameOverData;
        std::vector<LevelupSystem::BonusPointsData> bonusPointsData;
    };

    // Throws on a list of the wrong kind, an unknown block id or a tile list
    // whose weights are not parallel to its ids.
    static Design Read(const nlohmann::json& value);
    // Logs and gives none when the asset is missing or unreadable.
    static std::optional<Design> Load(std::string_view assetName);
    // Copies the design into the system's design lists.
    static void Apply(const Design& design, LevelupSystem& system);
};
