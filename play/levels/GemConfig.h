#pragma once

#include "play/levels/ModeConfigData.h"

#include <cstdint>
#include <string>

namespace LevelDesign {

// One gem goal; Id is a gem design id such as "GemRed".
class GemConfig : public CollectModeConfigData {
public:
    std::string Id;
    int32_t Amount = 0;

    int GetAmountNeedToCollect() const override { return Amount; }
    std::string GetSpriteTag() const override;
    std::string GetRequirementId() const override { return Id; }
};

} // namespace LevelDesign
