#pragma once

#include <string>

namespace LevelDesign {

// A goal config of a puzzle.
class ModeConfigData {
public:
    virtual ~ModeConfigData() = default;
};

// A goal that counts collected things; the goal tracker builds one goal from each.
class CollectModeConfigData : public ModeConfigData {
public:
    virtual int GetAmountNeedToCollect() const = 0;
    virtual std::string GetSpriteTag() const = 0;
    virtual std::string GetRequirementId() const = 0;
};

} // namespace LevelDesign
