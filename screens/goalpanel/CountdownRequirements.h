#pragma once

#include "engine/core/Object.h"
#include "screens/goalpanel/UILevelRequirements.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// What the countdown widgets share: an icon and the amount still missing.
class CountdownRequirements : public UILevelRequirements {
public:
    engine::Weak<engine::Image> icon;
    engine::Weak<engine::Text> txtAmount;

    engine::Vector3 IconPosition() const override;
    // The base punch, then the value (never below 0) is shown.
    void UpdateValue(int value) override;

protected:
    void SetIcon(const std::string& spriteTag);
    void Show(int value);
};
