/*
 * Draws solid and textured rectangles and parallelograms into a buffer of 32-bit pixels. Each
 * public drawing call cuts its clip to the target, works out which pixels of each row are covered
 * and leaves the blending to BlendRows. Upright copies go row by row when source and output pixels
 * match one to one, and through the filtering CopyScaled otherwise. Parallelograms go through
 * Spans, and their copies take the nearest texel without filtering. Scratch rows are kept per
 * thread and reused between calls.
 */
#include "engine/render/Rasterizer.h"

#include "engine/render/BlendRows.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

PixelRect Inside(const PixelTarget& target, const PixelRect& clip) {
    return clip.Intersect({0, 0, target.Width, target.Height});
}

bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// The whole source pixels `from` covers, on one axis.
struct Texels {
    int First, Last;
};
Texels Cover(float start, float length, int size) {
    int first = std::clamp(static_cast<int>(std::floor(start + 1e-3f)), 0, size - 1);
    int last = std::clamp(static_cast<int>(std::ceil(start + length - 1e-3f)) - 1, first, size - 1);
    return {first, last};
}

// The row only grows, so it may be longer than `count` and hold old pixels past it. The next call
// on the same thread returns the same row, so its contents last only until then.
std::vector<uint32_t>& ScratchRow(size_t count) {
    thread_local std::vector<uint32_t> row;
    if (row.size() < count) row.resize(count);
    return row;
}

} // namespace

void Rasterizer::BlendRow(uint32_t* to, const uint32_t* from, int count, bool opaque, ColorBytes tint) {
    const bool white = tint.IsWhite();
    // With an opaque source and full tint alpha nothing underneath shows through, so the row is
    // written without blending.
    if (opaque && tint.a == 255) {
        if (white) BlendRows::Copy(to, from, count);
        else BlendRows::CopyTinted(to, from, count, tint);
        return;
    }
    if (white && tint.a == 255) BlendRows::Blend(to, from, count);
    else BlendRows::BlendTinted(to, from, count, tint);
}

void Rasterizer::Fill(const PixelTarget& target, const PixelRect& clip, const PixelRect& rect, ColorBytes color) {
    if (color.a == 0) return;
    PixelRect area = Inside(target, clip).Intersect(rect);
    if (area.Empty()) return;
    for (int y = area.Y; y < area.Bottom(); ++y) {
        uint32_t* row = target.Row(y) + area.X;
        if (color.a == 255) BlendRows::Fill(row, area.Width, color);
        else BlendRows::FillBlended(row, area.Width, color);
    }
}

// Calls `span` once for each row with covered pixels, passing the row, first column, count, s and
// t at the first pixel's centre, and their steps per column. A pixel is covered when its centre
// has s and t from 0 up to but not including 1.
template <class Span>
void Rasterizer::Spans(const PixelRect& clip, const Parallelogram& shape, Span&& span) {
    const double ux = shape.U.x, uy = shape.U.y, vx = shape.V.x, vy = shape.V.y;
    const double det = ux * vy - uy * vx;
    // A shape with no area has no inverse basis, and the divisions below would blow up.
    if (std::fabs(det) < 1e-9) return;
    PixelRect area = clip.Intersect(shape.Bounds());
    if (area.Empty()) return;
    // s and t of a point: its offset from the origin in the basis (U, V).
    const double dsx = vy / det, dtx = -uy / det, dsy = -vx / det, dty = ux / det;
    auto inside = [](double s, double t) { return s >= 0 && s < 1 && t >= 0 && t < 1; };
    for (int y = area.Y; y < area.Bottom(); ++y) {
        const double oy = y + 0.5 - shape.Origin.y;
        // At the centre of pixel column 0.
        const double s0 = (0.5 - shape.Origin.x) * dsx + oy * dsy;
        const double t0 = (0.5 - shape.Origin.x) * dtx + oy * dty;
        double lo = area.X, hi = area.Right() - 1;
        // Narrows lo and hi to the columns where start + column * step lies between 0 and 1. With
        // start -0.5 and step 0.25 that gives 2 to 6; column 6 lands exactly on 1, so the exact
        // test below drops it and leaves 2 to 5.
        auto limit = [&](double start, double step) {
            // The coordinate hardly changes along the row, so the row is either wholly within this
            // limit or wholly out, and dividing by the step is avoided.
            if (std::fabs(step) < 1e-12) {
                if (start < 0 || start >= 1) hi = lo - 1;
                return;
            }
            double a = -start / step, b = (1 - start) / step;
            // A negative step meets the 1 end first.
            if (a > b) std::swap(a, b);
            lo = std::max(lo, std::ceil(a - 1e-6));
            hi = std::min(hi, std::floor(b + 1e-6));
        };
        limit(s0, dsx);
        limit(t0, dtx);
        if (hi < lo) continue;
        int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
        // The ends were widened for rounding; the exact test settles them.
        while (x0 <= x1 && !inside(s0 + x0 * dsx, t0 + x0 * dtx)) ++x0;
        while (x1 >= x0 && !inside(s0 + x1 * dsx, t0 + x1 * dtx)) --x1;
        if (x1 < x0) continue;
        span(y, x0, x1 - x0 + 1, s0 + x0 * dsx, t0 + x0 * dtx, dsx, dtx);
    }
}

void Rasterizer::Fill(const PixelTarget& target, const PixelRect& clip, const Parallelogram& shape, ColorBytes color) {
    if (color.a == 0) return;
    Spans(Inside(target, clip), shape, [&](int y, int x, int count, double, double, double, double) {
        uint32_t* row = target.Row(y) + x;
        if (color.a == 255) BlendRows::Fill(row, count, color);
        else BlendRows::FillBlended(row, count, color);
    });
}

void Rasterizer::Copy(const PixelTarget& target, const PixelRect& clip, const PixelSource& source, const Rect& from,
                      const PixelRect& to, ColorBytes tint) {
    if (tint.a == 0 || source.Width <= 0 || source.Height <= 0 || from.width <= 0 || from.height <= 0) return;
    PixelRect area = Inside(target, clip).Intersect(to);
    if (area.Empty()) return;
    // Source and output pixels coincide only when the source starts on a whole texel and both
    // sizes agree; then no filtering is needed.
    const bool oneToOne = Whole(from.x) && Whole(from.y) && to.Width == static_cast<int>(std::lround(from.width)) &&
                          to.Height == static_cast<int>(std::lround(from.height));
    const int sx = static_cast<int>(std::lround(from.x)), sy = static_cast<int>(std::lround(from.y));
    // The direct path does not clamp its reads, so a source rect reaching outside the image goes
    // to CopyScaled, which repeats the edge texels.
    if (!oneToOne || sx < 0 || sy < 0 || sx + to.Width > source.Width || sy + to.Height > source.Height) {
        CopyScaled(target, area, source, from, to, tint);
        return;
    }
    // Source positions count from `to`, not from the clipped area: with to.Y at -3, output row 0
    // reads source row sy + 3.
    for (int y = area.Y; y < area.Bottom(); ++y)
        BlendRow(target.Row(y) + area.X, source.Row(sy + y - to.Y) + sx + (area.X - to.X), area.Width, source.Opaque, tint);
}

void Rasterizer::CopyScaled(const PixelTarget& target, const PixelRect& area, const PixelSource& source,
                            const Rect& from, const PixelRect& to, ColorBytes tint) {
    // Each output pixel's centre, mapped into the source, mixes the four texels
    // around it: first along the source rows (kept for the next output row,
    // which mostly needs the same two), then between the two rows.
    struct Tap {
        int First, Second;
        uint32_t Weight; // of the second, in 256ths
    };
    // A position of 3.25 gives texels 3 and 4 with weight 64. Both indices are clamped, so
    // positions past the edge mix the edge texel with itself and nothing outside the source rect
    // bleeds in.
    auto tap = [](double at, Texels range) {
        double base = std::floor(at);
        int i = static_cast<int>(base);
        auto weight = static_cast<uint32_t>(std::lround((at - base) * 256));
        return Tap{std::clamp(i, range.First, range.Last), std::clamp(i + 1, range.First, range.Last), weight};
    };
    const Texels columns = Cover(from.x, from.width, source.Width), rows = Cover(from.y, from.height, source.Height);
    const double stepX = from.width / to.Width, stepY = from.height / to.Height;
    const auto width = static_cast<size_t>(area.Width);
    thread_local std::vector<Tap> across;
    across.resize(width);
    // Texel centres lie at halves, hence the 0.5 added before scaling and taken off after. Two
    // texels drawn four pixels wide give positions -0.25, 0.25, 0.75 and 1.25.
    for (size_t x = 0; x < width; ++x)
        across[x] = tap(from.x + (area.X + static_cast<double>(x) - to.X + 0.5) * stepX - 0.5, columns);

    // The texels of a source row premultiplied and tinted once, however many output columns read them.
    thread_local std::vector<uint32_t> texels;
    texels.resize(static_cast<size_t>(columns.Last - columns.First + 1));
    const bool tinted = !tint.IsWhite() || tint.a != 255;
    thread_local std::vector<uint32_t> mixed[2];
    // The buffers outlive the call but their contents belong to another copy, so both start as
    // holding no row.
    int mixedRow[2] = {-1, -1};
    size_t older = 0;
    auto sourceRow = [&](int y) -> const uint32_t* {
        for (size_t i = 0; i < 2; ++i)
            if (mixedRow[i] == y) {
                older = i ^ 1; // the row just asked for stays while the other is made
                return mixed[i].data();
            }
        const int count = columns.Last - columns.First + 1;
        // Mixing has to happen on premultiplied texels, or the colour of fully transparent ones
        // would tint the edges.
        BlendRows::PremultiplyRow(texels.data(), source.Row(y) + columns.First, count);
        if (tinted) BlendRows::TintPremultiplied(texels.data(), count, tint);
        std::vector<uint32_t>& out = mixed[older];
        out.resize(width);
        for (size_t x = 0; x < width; ++x) {
            const Tap& t = across[x];
            out[x] = BlendRows::Mix(texels[static_cast<size_t>(t.First - columns.First)],
                                    texels[static_cast<size_t>(t.Second - columns.First)], t.Weight);
        }
        mixedRow[older] = y;
        older ^= 1;
        return out.data();
    };

    for (int y = area.Y; y < area.Bottom(); ++y) {
        const Tap down = tap(from.y + (y - to.Y + 0.5) * stepY - 0.5, rows);
        // Going from source rows 4 and 5 to 5 and 6, this finds 5 and marks the buffer of 4 for
        // reuse, so making row 6 below leaves `upper` intact.
        const uint32_t* upper = sourceRow(down.First);
        uint32_t* row = target.Row(y) + area.X;
        // With no weight on the second row it is not even prepared.
        if (down.Weight == 0) BlendRows::BlendPremultiplied(row, upper, area.Width);
        else BlendRows::BlendMixedPremultiplied(row, upper, sourceRow(down.Second), area.Width, down.Weight);
    }
}

void Rasterizer::Copy(const PixelTarget& target, const PixelRect& clip, const PixelSource& source, const Rect& from,
                      const Parallelogram& to, ColorBytes tint) {
    if (tint.a == 0 || source.Width <= 0 || source.Height <= 0 || from.width <= 0 || from.height <= 0) return;
    const Texels columns = Cover(from.x, from.width, source.Width), rows = Cover(from.y, from.height, source.Height);
    // s and t run from 0 to 1 across the shape, so scaling them by the source rect's size gives
    // the texel under each pixel centre.
    Spans(Inside(target, clip), to, [&](int y, int x, int count, double s, double t, double ds, double dt) {
        std::vector<uint32_t>& line = ScratchRow(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double u = from.x + (s + i * ds) * from.width, v = from.y + (t + i * dt) * from.height;
            // Rounding, or a source rect partly outside the image, can put u just or far past the
            // edge; the clamp keeps the read on covered texels.
            const int column = std::clamp(static_cast<int>(std::floor(u)), columns.First, columns.Last);
            const int row = std::clamp(static_cast<int>(std::floor(v)), rows.First, rows.Last);
            line[static_cast<size_t>(i)] = source.Row(row)[column];
        }
        // The gathered texels are unchanged source pixels, not premultiplied, so they blend by the
        // same rules as a direct copy.
        BlendRow(target.Row(y) + x, line.data(), count, source.Opaque, tint);
    });
}

} // namespace engine
