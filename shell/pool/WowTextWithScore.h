#pragma once

#include "engine/core/Object.h"
#include "shell/pool/EffectConfig.h"
#include "shell/pool/PooledEffect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class SpriteRenderer;
class Text;
} // namespace engine

// The praise of a placement by the lines it broke, with its points and praise sound.
class WowTextWithScore : public PooledEffect {
public:
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::Text> textScore;
    engine::Weak<engine::SpriteRenderer> imgFeedback;
    std::string animationName = "Wowtext_Normal";
    std::string specialAnimationName = "Wowtext_Star";
    // At least one entry.
    std::vector<EffectConfig> effectConfigs;
    float animDuration = 0;
    float specialAnimDuration = 0;

    void Init() override;
    void Show(int points, int linesBreak, int specialThreshold, std::function<void()> callback = {});
};
