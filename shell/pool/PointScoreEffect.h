#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/pool/PooledEffect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Text;
} // namespace engine

// The points of a placement, coloured and sized by the combo.
class PointScoreEffect : public PooledEffect {
public:
    struct ComboConfig {
        engine::Color Color;
        float Scale = 1;
    };

    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::Text> textScore;
    std::string animationName = "Score";
    // At least one entry; combo 1 (and below) takes the first, combos past the end the last.
    std::vector<ComboConfig> comboConfigs;
    float animDuration = 0;

    void Init() override;
    void Show(int points, int combo, std::function<void()> callback = {});
};
