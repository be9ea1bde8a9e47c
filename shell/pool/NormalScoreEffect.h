#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "shell/pool/PooledEffect.h"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class Random;
class SpriteRenderer;
} // namespace engine

// A score flourish with a picture picked at random.
class NormalScoreEffect : public PooledEffect {
public:
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::SpriteRenderer> spriteRenderer;
    std::vector<engine::Sprite> randomSprites;
    float animDuration = 0;

    void Init() override;
    void Show(std::function<void()> callback = {});

    // Where the picture is picked from; Random::Shared() unless set.
    void SetRandom(engine::Random* source) { random = source; }

private:
    engine::Random* random = nullptr;
};
