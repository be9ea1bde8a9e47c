#pragma once

#include "engine/core/Object.h"
#include "shell/pool/PooledEffect.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Text;
} // namespace engine

// The praise shown when a placement empties the whole board.
class ClearAllGridEffect : public PooledEffect {
public:
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::Text> textScore;
    std::string animationName = "Clear All Grid";
    float animDuration = 0;

    void Init() override;
    void Show(int points, std::function<void()> callback = {});
};
