/*
 * Declares the counting-up goal widget, whose parts are weak handles filled in by the builder; a
 * missing icon or text is skipped.
 */
#pragma once

#include "engine/core/Object.h"
#include "screens/goalpanel/UILevelRequirements.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// The widget of every goal but the score: an icon and "collected/target".
class CollectRequirements : public UILevelRequirements {
public:
    engine::Weak<engine::Image> img;
    engine::Weak<engine::Text> txtAmount;
    engine::Weak<engine::GameObject> pnlCompleted;
    // Switched off by SetAsLastRequirement, which has no counterpart here that shows them again.
    std::vector<engine::Weak<engine::GameObject>> objHideIfLastRequirement;
    std::string RequirementId;
    // Set by SetData, which has to come before UpdateValue: at 0, any update counts as reached.
    int Target = 0;

    static constexpr float IconPunchStrength = 0.4f;
    static constexpr engine::Color Running = {1, 1, 1, 1};
    static constexpr engine::Color Done = {0, 1, 0, 1};

    engine::Vector3 IconPosition() const override;
    void SetData(const LevelDesign::ModeConfigData* config) override;
    void UpdateValue(int value) override;
    void SetAsLastRequirement() override;

private:
    void ShowAmount();
};
