/*
 * Finds the pixel box around all four corners, because U and V may point any way and no corner is
 * known beforehand to be the leftmost or topmost.
 */
#include "engine/render/Parallelogram.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect Parallelogram::Bounds() const {
    const Vector2 corners[4] = {Origin, Origin + U, Origin + V, Origin + U + V};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return PixelRect::Around(x0, y0, x1, y1);
}

} // namespace engine
