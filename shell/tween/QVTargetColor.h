#pragma once

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Corvend::UITween {

// One way to read and write the colour of each kind of target.
struct QVTargetColor {
    static engine::Color Get(const engine::Image& image) { return image.GetColor(); }
    static engine::Color Get(const engine::Text& text) { return text.GetColor(); }
    static engine::Color Get(const engine::SpriteRenderer& sprite) { return sprite.Color; }
    static void Set(engine::Image& image, engine::Color color) { image.SetColor(color); }
    static void Set(engine::Text& text, engine::Color color) { text.SetColor(color); }
    static void Set(engine::SpriteRenderer& sprite, engine::Color color) { sprite.Color = color; }
};

} // namespace Corvend::UITween
