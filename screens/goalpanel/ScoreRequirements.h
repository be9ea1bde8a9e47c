#pragma once

#include "engine/core/Object.h"
#include "screens/goalpanel/UILevelRequirements.h"

namespace engine {
class Text;
}

// The score goal's widget: the target score.
class ScoreRequirements : public UILevelRequirements {
public:
    engine::Weak<engine::Text> scoreText;

    void SetData(const LevelDesign::ModeConfigData* config) override;
    // Shows the value as it is, without a punch.
    void UpdateValue(int value) override;
};
