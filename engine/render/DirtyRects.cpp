#include "engine/render/DirtyRects.h"

namespace engine {

namespace {

// Two rects are worth drawing as one when they overlap or the rect around them
// is hardly larger than both.
bool Joinable(const PixelRect& a, const PixelRect& b) {
    if (a.Overlaps(b)) return true;
    const int64_t both = a.Area() + b.Area();
    return a.Union(b).Area() <= both + both / 4;
}

} // namespace

void DirtyRects::Add(const PixelRect& rect, int margin) {
    PixelRect grown{rect.X - margin, rect.Y - margin, rect.Width + 2 * margin, rect.Height + 2 * margin};
    grown = grown.Intersect(output);
    if (grown.Empty()) return;
    // No two kept rects are joinable, so only the new one can join others; each join may allow another.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            if (!Joinable(grown, rects[i])) continue;
            grown = grown.Union(rects[i]);
            rects[i] = rects.back();
            rects.pop_back();
            joined = true;
            break;
        }
    }
    rects.push_back(grown);
    if (rects.size() > MaxRects) {
        PixelRect around;
        for (const PixelRect& r : rects) around = around.Union(r);
        rects.assign(1, around);
    }
}

int64_t DirtyRects::Area() const {
    int64_t area = 0;
    for (const PixelRect& r : rects) area += r.Area();
    return area;
}

} // namespace engine
