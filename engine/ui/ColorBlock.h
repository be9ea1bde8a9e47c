#pragma once

#include "engine/core/Math.h"

namespace engine {

// Tints a selectable's target image by state; the image's own colour is multiplied by them.
struct ColorBlock {
    Color Normal{1, 1, 1, 1};
    Color Pressed{0.78f, 0.78f, 0.78f, 1};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    // Seconds (unscaled) to blend from one tint to the next; 0 switches at once.
    float FadeDuration = 0.1f;
};

} // namespace engine
