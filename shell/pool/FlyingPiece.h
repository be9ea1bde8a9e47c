#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/pool/PooledEffect.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class SpriteRenderer;
} // namespace engine

// A block or gem picture flying from one point to another at z = 0, popping
// up to maxScale over the first half of the flight and shrinking to minScale
// over the second; it returns to its pool when it lands.
class FlyingPiece : public PooledEffect {
public:
    engine::Weak<engine::SpriteRenderer> spriteRenderer;
    // The same picture for a piece that flies on a canvas, where sprite renderers are not drawn.
    engine::Weak<engine::Image> image;
    float moveTime = 0.5f;
    float maxScale = 1.5f;
    float minScale = 0.5f;

    // The picture is the current theme's block sprite for the tag.
    void Move(const std::string& spriteTag, engine::Vector3 from, engine::Vector3 to,
              std::function<void()> callback = {});
};
