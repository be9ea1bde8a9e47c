/*
 * Declares a pooled effect built around one particle burst.
 */
#pragma once

#include "engine/core/Object.h"
#include "shell/pool/PooledEffect.h"

#include <functional>

namespace engine {
class ParticleBurst;
}

// The burst of a cleared score-multiplier cell.
class ScoreMultiplierBrokenEffect : public PooledEffect {
public:
    engine::Weak<engine::ParticleBurst> particle;
    // Seconds of game time from Show until the effect hides.
    float activeDuration = 1;

    void Show(std::function<void()> callback = {});
};
