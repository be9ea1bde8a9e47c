#pragma once

#include "engine/render/PixelRect.h"

#include <vector>

namespace engine {

// The parts of the output a frame must draw again: rects gathered from the
// calls that changed, merged wherever they overlap (or lie so close that one
// rect costs no more than two), so the result never covers a pixel twice.
class DirtyRects {
public:
    // More separate rects than this are drawn as the one rect around them.
    static constexpr size_t MaxRects = 24;

    explicit DirtyRects(PixelRect output) : output(output) {}

    // Adds `rect` grown by `margin` on every side, cut to the output.
    void Add(const PixelRect& rect, int margin);
    // No two of them overlap.
    const std::vector<PixelRect>& Rects() const { return rects; }
    int64_t Area() const;

private:
    PixelRect output;
    std::vector<PixelRect> rects;
};

} // namespace engine
