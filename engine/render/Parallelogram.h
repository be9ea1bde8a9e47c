#pragma once

#include "engine/core/Math.h"
#include "engine/render/PixelRect.h"

namespace engine {

// A parallelogram on the output, in pixels, y-down: Origin is where the
// top-left corner of what is drawn lands, U runs along its top edge (its whole
// width) and V down its left edge (its whole height). Turned, mirrored and
// skewed rectangles are all of this kind.
struct Parallelogram {
    Vector2 Origin;
    Vector2 U;
    Vector2 V;

    // The whole pixels it can touch.
    PixelRect Bounds() const;
};

} // namespace engine
