#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
enum class FontWeight { Regular, Bold };

// How a line of text is drawn inside its rect. Size is in the units of the
// rect's space; the renderer turns it into pixels.
struct TextStyle {
    float Size = 36;
    FontWeight Weight = FontWeight::Regular;
    engine::Color Color = engine::Color::White();
    HorizontalAlignment Horizontal = HorizontalAlignment::Center;
    VerticalAlignment Vertical = VerticalAlignment::Middle;
};

} // namespace engine
