/*
 * Describes a star goal through the collect-goal interface: AmountRequired is the target, and
 * InitStars plays no part in the answers given here.
 */
#pragma once

#include "play/levels/ModeConfigData.h"

#include <cstdint>

namespace LevelDesign {

class CollectStarModeConfig : public CollectModeConfigData {
public:
    int32_t InitStars = 0;
    int32_t AmountRequired = 0;

    int GetAmountNeedToCollect() const override { return AmountRequired; }
    std::string GetSpriteTag() const override { return "Star"; }
    std::string GetRequirementId() const override { return "Star"; }
};

} // namespace LevelDesign
