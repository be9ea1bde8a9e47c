#pragma once

#include "play/shapes/GameModeSettings.h"
#include "play/shapes/ShapeTemplate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The play settings asset: the shape catalogue and the board mode records.
class GamePlaySettings {
public:
    std::vector<ShapeTemplate> allBlockShapes;
    GameModeSettings tutorialModeSettings;
    GameModeSettings mode_6X6;
    GameModeSettings mode_8X8;
    GameModeSettings mode_9X9;
    GameModeSettings mode_12X12;
    bool rewardOnGameOver = true;
    bool giveFixedReward = false;
    int32_t fixedRewardAmount = 0;
    float rewardPerLineCompleted = 1.0f;
    int32_t blockScore = 20;
    int32_t singleLineBreakScore = 100;
    int32_t multiLineScoreMultiplier = 50;

    static constexpr const char* AssetName = "GamePlaySettings";

    // The first template with exactly this id, or null.
    const ShapeTemplate* FindShape(const std::string& id) const;

    // Parses the asset's JSON text; none (with the reason logged) when it is not a
    // settings object or a shape is malformed.
    static std::optional<GamePlaySettings> FromJson(const std::string& text);
    // The shipped asset, read once; a record holding only the 1x1 shape when it cannot be read.
    static std::shared_ptr<const GamePlaySettings> Shipped();
    // The settings the run uses: those installed by the run controller, else the shipped ones.
    static std::shared_ptr<const GamePlaySettings> Current();
    static void SetCurrent(std::shared_ptr<const GamePlaySettings> settings);
    // The board record play runs with (mode_9X9 of Current()); valid until SetCurrent replaces it.
    static const GameModeSettings& CurrentModeSettings();
};
