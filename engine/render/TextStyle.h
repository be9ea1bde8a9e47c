#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
enum class FontWeight { Regular, Bold };
enum class FontSlant { Upright, Italic };

// How a line of text is drawn inside its rect. Size is in the units of the
// rect's space; the renderer turns it into pixels.
struct TextStyle {
    float Size = 36;
    FontWeight Weight = FontWeight::Regular;
    FontSlant Slant = FontSlant::Upright;
    engine::Color Color = engine::Color::White();
    HorizontalAlignment Horizontal = HorizontalAlignment::Center;
    VerticalAlignment Vertical = VerticalAlignment::Middle;
};

// Vertical measures of a font at one pixel size, in pixels. Descent is below
// the baseline and positive; Height is what one rendered line covers.
struct FontMetrics {
    float Ascent = 0;
    float Descent = 0;
    float Height = 0;
    float LineSkip = 0;
};

} // namespace engine
