/*
 * Answers point and ray queries against a box by carrying the query into the object's local space,
 * where the box is axis-aligned whatever the object's rotation. Both queries take their box from
 * LocalBox and report a miss when the world matrix cannot be inverted. Enabling and disabling keep
 * the runtime's ColliderRegistry in step.
 */
#include "engine/input/BoxCollider2D.h"

#include "engine/input/ColliderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Rect BoxCollider2D::LocalBox() const {
    // Both components must be zero to fall back to the object's rect.
    if (Size.x == 0 && Size.y == 0) {
        Rect rect = GetTransform().LocalRect();
        return {rect.x + Offset.x, rect.y + Offset.y, rect.width, rect.height};
    }
    return {Offset.x - Size.x / 2, Offset.y - Size.y / 2, Size.x, Size.y};
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Matrix2D world = GetTransform().WorldMatrix();
    if (world.Determinant() == 0) return false;
    return LocalBox().Contains(world.Inverse().Apply(worldPoint));
}

bool BoxCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const {
    Matrix2D world = GetTransform().WorldMatrix();
    if (world.Determinant() == 0) return false;
    Matrix2D toLocal = world.Inverse();
    // An affine map keeps the ray's parameter, so distances found locally are world distances.
    Vector2 o = toLocal.Apply(origin);
    Vector2 d = toLocal.ApplyVector(direction);
    Rect box = LocalBox();
    // The part of the ray inside the box so far. Starting at 0 gives distance 0 for an origin
    // inside and drops boxes behind it.
    float enter = 0, leave = maxDistance;
    const float origins[2] = {o.x, o.y}, directions[2] = {d.x, d.y};
    const float mins[2] = {box.x, box.y}, maxs[2] = {box.XMax(), box.YMax()};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this pair of edges: dividing would blow up, so the origin must already lie
        // between them.
        if (std::fabs(directions[axis]) < 1e-12f) {
            if (origins[axis] < mins[axis] || origins[axis] > maxs[axis]) return false;
            continue;
        }
        float t0 = (mins[axis] - origins[axis]) / directions[axis];
        float t1 = (maxs[axis] - origins[axis]) / directions[axis];
        // A ray running towards negative values meets the far edge first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // Written only on a hit. For a box from -1 to 1 on both axes, a ray from (-5, 0) along (1, 0)
    // has x range 4 to 6, so the distance is 4.
    distance = enter;
    return true;
}

void BoxCollider2D::OnEnable() { ColliderRegistry::Of(GetRuntime()).Add(*this); }

void BoxCollider2D::OnDisable() {
    if (auto* registry = ColliderRegistry::Find(GetRuntime())) registry->Remove(*this);
}

} // namespace engine
