#pragma once

#include "engine/core/Math.h"
#include "engine/render/ColorBytes.h"
#include "engine/render/Parallelogram.h"
#include "engine/render/PixelPlane.h"
#include "engine/render/PixelRect.h"

#include <cstdint>
#include <vector>

namespace engine {

// Draws fills and pictures into a frame of 32-bit pixels, touching only the
// pixels inside the clip, so a draw costs what it shows: a picture scaled to
// six screens and mostly off screen costs one screen. A pixel's value never
// depends on the clip, so a frame drawn again in parts matches one drawn
// whole. Upright pictures drawn at their own size are copied (or blended) row
// by row; scaled ones are filtered bilinearly with premultiplied alpha, so
// transparent borders do not darken; turned and skewed ones take the nearest
// source pixel, as SDL's turned copies did. Sources are cut to `from`: nothing
// outside it is ever sampled.
class Rasterizer {
public:
    static void Fill(const PixelTarget& target, const PixelRect& clip, const PixelRect& rect, ColorBytes color);
    static void Fill(const PixelTarget& target, const PixelRect& clip, const Parallelogram& shape, ColorBytes color);
    // `from` is in source pixels, rows from the top; `tint` multiplies every channel.
    static void Copy(const PixelTarget& target, const PixelRect& clip, const PixelSource& source, const Rect& from,
                     const PixelRect& to, ColorBytes tint);
    static void Copy(const PixelTarget& target, const PixelRect& clip, const PixelSource& source, const Rect& from,
                     const Parallelogram& to, ColorBytes tint);

private:
    // Calls span(y, x0, count, s, t, ds, dt) for each run of pixel centres of a row
    // inside both the shape and the clip; s and t (0 to 1 across the shape) are at x0's centre.
    template <class Span>
    static void Spans(const PixelRect& clip, const Parallelogram& shape, Span&& span);
    static void CopyScaled(const PixelTarget& target, const PixelRect& clip, const PixelSource& source,
                           const Rect& from, const PixelRect& to, ColorBytes tint);
    static void BlendRow(uint32_t* to, const uint32_t* from, int count, bool opaque, ColorBytes tint);
};

} // namespace engine
