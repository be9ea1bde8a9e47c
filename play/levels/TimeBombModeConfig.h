/*
 * Presents a list of time bombs as one collect goal, with a summed amount and a fixed text for
 * both tag and requirement id.
 */
#pragma once

#include "play/levels/ModeConfigData.h"
#include "play/levels/TimeBombConfig.h"

#include <optional>
#include <vector>

namespace LevelDesign {

class TimeBombModeConfig : public CollectModeConfigData {
public:
    std::optional<std::vector<TimeBombConfig>> TimeBombs;

    int GetAmountNeedToCollect() const override;
    std::string GetSpriteTag() const override { return "TimeBomb"; }
    std::string GetRequirementId() const override { return "TimeBomb"; }
};

} // namespace LevelDesign
