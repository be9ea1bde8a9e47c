#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A box for point and ray queries (Physics2D), in its object's local space: a
// box of Size centred Offset away from the pivot, or, while Size is zero, the
// object's rect moved by Offset. It turns and scales with its object. Only
// enabled colliders of active objects are found.
class BoxCollider2D : public Component {
public:
    Vector2 Size{0, 0};
    Vector2 Offset{0, 0};

    // The box in local space.
    Rect LocalBox() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // Distance along a unit world direction at which the ray enters the box (0 when it starts inside).
    bool IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
