#pragma once

#include "engine/core/Object.h"
#include "shell/pool/PooledEffect.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
}

// An effect that plays one clip and goes (the new-high-score banner).
class SimpleEffect : public PooledEffect {
public:
    std::string clipName;
    engine::Weak<engine::Animator> animator;
    float animDuration = 0;

    void Init() override;
    void Show(std::function<void()> callback = {});
};
