#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class GameObject;
class Transform;

// The layout sizes of an object, from the layout elements on it: per size the
// answer of the highest priority that has one (a LayoutElement outranks what
// texts, images and groups say), the largest among equals, else 0.
class LayoutUtility {
public:
    static float MinSize(const GameObject& object, int axis);
    // Never below the minimum.
    static float PreferredSize(const GameObject& object, int axis);
    static float FlexibleSize(const GameObject& object, int axis);
    // Objects a LayoutElement marks as ignored are left where they are by groups.
    static bool IgnoresLayout(const GameObject& object);
    // Combined layout versions of the object's elements.
    static uint64_t Version(const GameObject& object);

    static float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
    static void SetAlong(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
    // Sets the rect's size on one axis, whatever its anchors, leaving the other axis alone.
    static void SetSizeAlong(Transform& transform, int axis, float size);
    // The size of the parent's rect, or zero at the top of the tree.
    static Vector2 ParentSize(const Transform& transform);
};

} // namespace engine
