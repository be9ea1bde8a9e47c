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
} // namespace engine

// The praise word of a combo, with a grander clip from the special threshold on.
class WowText : public PooledEffect {
public:
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::SpriteRenderer> imgFeedback;
    std::string animationName = "Wowtext_Normal";
    std::string specialAnimationName = "Wowtext_Star";
    // At least one entry.
    std::vector<EffectConfig> effectConfigs;
    float animDuration = 0;
    float specialAnimDuration = 0;

    void Init() override;
    void Show(int combo, int specialThreshold, std::function<void()> callback = {});
};
