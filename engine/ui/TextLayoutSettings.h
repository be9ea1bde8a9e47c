#pragma once

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"

namespace engine {

class SpriteSheet;

// How spans are laid out in a rect. Sizes are in the units of the rect's space.
struct TextLayoutSettings {
    float FontSize = 36;
    FontWeight Weight = FontWeight::Regular; // of text outside <b>
    FontSlant Slant = FontSlant::Upright;    // of text outside <i>
    HorizontalAlignment Horizontal = HorizontalAlignment::Center;
    VerticalAlignment Vertical = VerticalAlignment::Middle;
    // Breaks lines between words (inside a word that is wider than the rect) to keep within its width.
    bool Wrap = false;
    // Multiplies the distance from one line to the next.
    float LineSpacing = 1;
    // Output pixels per unit: glyphs are measured at the pixel size they are drawn at.
    float PixelsPerUnit = 1;
    Rect Bounds;
    // Where <sprite> frames come from; none leaves them out.
    const SpriteSheet* Sprites = nullptr;
};

} // namespace engine
