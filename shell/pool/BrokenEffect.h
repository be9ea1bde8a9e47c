#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/pool/PooledEffect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ParticleBurst;
}

// The burst of a breaking cell, its pieces tinted by the cell's sprite tag.
class BrokenEffect : public PooledEffect {
public:
    struct ColorData {
        std::string BlockSpriteTag;
        engine::Color Color;
    };

    engine::Weak<engine::ParticleBurst> particle;
    std::vector<engine::Weak<engine::ParticleBurst>> pieces;
    float activeDuration = 1;
    std::vector<ColorData> colorConfigs;

    void Show(const std::string& blockSpriteTag, std::function<void()> callback = {});
    // The colour of the first entry for the tag; fully transparent when there is none.
    engine::Color ColorFor(const std::string& blockSpriteTag) const;
};
