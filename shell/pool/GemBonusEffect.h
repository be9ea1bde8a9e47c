#pragma once

#include "engine/core/Object.h"
#include "shell/pool/PooledEffect.h"

#include <functional>

namespace engine {
class Animator;
class Text;
} // namespace engine

// The bonus points of gems cleared in a classic run.
class GemBonusEffect : public PooledEffect {
public:
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::Text> txtBonusPoints;
    float animDuration = 0;

    void Init() override;
    void Show(int bonusPoints, std::function<void()> callback = {});
};
