#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A rectangle of whole output pixels, y-down from the top-left corner.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return X + Width; }
    int Bottom() const { return Y + Height; }
    bool Empty() const { return Width <= 0 || Height <= 0; }
    int64_t Area() const { return Empty() ? 0 : int64_t{Width} * Height; }

    PixelRect Intersect(const PixelRect& o) const {
        int left = std::max(X, o.X), top = std::max(Y, o.Y);
        int right = std::min(Right(), o.Right()), bottom = std::min(Bottom(), o.Bottom());
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    bool Overlaps(const PixelRect& o) const { return !Intersect(o).Empty(); }
    // The smallest rect holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        int left = std::min(X, o.X), top = std::min(Y, o.Y);
        return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
    }
    bool operator==(const PixelRect&) const = default;

    // A coordinate as a whole pixel, kept in range however far outside any output it lies.
    static int Whole(float v) { return static_cast<int>(std::clamp(v, -16777216.f, 16777216.f)); }
    // The whole pixels a box from (x0, y0) to (x1, y1) reaches.
    static PixelRect Around(float x0, float y0, float x1, float y1) {
        int left = Whole(std::floor(x0)), top = Whole(std::floor(y0));
        return {left, top, Whole(std::ceil(x1)) - left, Whole(std::ceil(y1)) - top};
    }
};

} // namespace engine
