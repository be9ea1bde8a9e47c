/*
 * Holds where and how far away a 2D ray met a collider; it tests true only while its weak collider
 * reference does.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class BoxCollider2D;

struct RaycastHit2D {
    Weak<BoxCollider2D> Collider;
    Vector2 Point;
    float Distance = 0;

    explicit operator bool() const { return static_cast<bool>(Collider); }
};

} // namespace engine
