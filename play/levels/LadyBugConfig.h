/*
 * Describes one ladybug goal through the collect-goal interface; its Id serves as both sprite tag
 * and requirement id.
 */
#pragma once

#include "play/levels/ModeConfigData.h"

#include <cstdint>
#include <string>

namespace LevelDesign {

class LadyBugConfig : public CollectModeConfigData {
public:
    std::string Id;
    int32_t Amount = 0;

    int GetAmountNeedToCollect() const override { return Amount; }
    std::string GetSpriteTag() const override { return Id; }
    std::string GetRequirementId() const override { return Id; }
};

} // namespace LevelDesign
