#pragma once

#include "engine/core/Object.h"
#include "shell/pool/PooledEffect.h"

#include <functional>

namespace engine {
class SkeletonAnimation;
}

// The hammer booster's strike; it goes back to its pool at nine tenths of its animation.
class HammerSkillEffect : public PooledEffect {
public:
    engine::Weak<engine::SkeletonAnimation> skeletonAnimation;
    float activeDuration = 1;

    void Init() override;
    void Show(std::function<void()> callback = {});
};
