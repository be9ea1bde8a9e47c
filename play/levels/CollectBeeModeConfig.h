/*
 * Describes a bee goal through the collect-goal interface: BeeRequired is the target, and
 * HiveAmount plays no part in the answers given here.
 */
#pragma once

#include "play/levels/ModeConfigData.h"

#include <cstdint>

namespace LevelDesign {

class CollectBeeModeConfig : public CollectModeConfigData {
public:
    int32_t HiveAmount = 0;
    int32_t BeeRequired = 0;

    int GetAmountNeedToCollect() const override { return BeeRequired; }
    std::string GetSpriteTag() const override { return "Bee"; }
    std::string GetRequirementId() const override { return "Bee"; }
};

} // namespace LevelDesign
