#pragma once

#include "engine/core/Math.h"
#include "engine/input/RaycastHit2D.h"

#include <limits>
#include <vector>

namespace engine {

class BoxCollider2D;
class Runtime;

// Queries against the box colliders of a runtime. Several hits come in the
// order the colliders were enabled; rays sort them by distance first.
class Physics2D {
public:
    static BoxCollider2D* OverlapPoint(Runtime& runtime, Vector2 worldPoint);
    static std::vector<BoxCollider2D*> OverlapPointAll(Runtime& runtime, Vector2 worldPoint);

    // A ray with a zero direction is a point query at its origin.
    static RaycastHit2D Raycast(Runtime& runtime, Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());
    static std::vector<RaycastHit2D> RaycastAll(Runtime& runtime, Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity());
};

} // namespace engine
