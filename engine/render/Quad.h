#pragma once

#include "engine/core/Math.h"

namespace engine {

// Four corners in world space, in the order lower-left, upper-left,
// upper-right, lower-right (the order of Transform::WorldCorners).
struct Quad {
    Vector2 Corners[4];

    static Quad FromRect(const Matrix2D& world, const Rect& local) {
        return {{world.Apply({local.x, local.y}), world.Apply({local.x, local.YMax()}),
                 world.Apply({local.XMax(), local.YMax()}), world.Apply({local.XMax(), local.y})}};
    }
};

} // namespace engine
