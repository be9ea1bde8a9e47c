#pragma once

#include "engine/core/Math.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/RectOffset.h"

#include <vector>

namespace engine {

// A piece of an image: a rect in the image's local space and the part of the
// sprite's region it shows, as shares of the region (0 to 1, y-up).
struct ImageQuad {
    Rect Local;
    Rect Uv;
};

// What an image draws: quads, and for a radial fill a fan of triangles around
// its first point (triangles 0, i, i + 1).
struct ImageMesh {
    std::vector<ImageQuad> Quads;
    std::vector<Vector2> FanLocal;
    std::vector<Vector2> FanUv;

    bool Empty() const { return Quads.empty() && FanLocal.size() < 3; }

    static ImageMesh Simple(Rect rect);
    // `border` in the units of the rect, as the sprite's border is (one native
    // pixel a unit); borders wider than the rect shrink in proportion.
    static ImageMesh Sliced(Rect rect, Vector2 nativeSize, RectOffset border, bool fillCenter = true);
    // `origin` is a value of the method's origin enum. Radial fills sweep
    // around the centre, an even share of the angle in the sprite's own square
    // space, so a quarter always reaches the corners' diagonals.
    static ImageMesh Filled(Rect rect, FillMethod method, int origin, bool clockwise, float amount);

    // The largest rect of the sprite's aspect inside `rect`, placed by the pivot as the rect is.
    static Rect PreserveAspect(Rect rect, Vector2 spriteSize, Vector2 pivot);
};

} // namespace engine
