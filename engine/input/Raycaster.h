#pragma once

#include "engine/core/Math.h"
#include "engine/input/RaycastResult.h"

#include <vector>

namespace engine {

class GameObject;
class Runtime;

// Finds the UI objects under a screen point. An object is hit when it is active
// in the hierarchy, has a raycast target (an enabled Image, a Text that asks
// for it, or a component implementing IRaycastTarget), contains the point in
// its rect, sits under no canvas group that lets rays through, and no
// IRaycastFilter on it or above it refuses the point.
//
// Results follow drawing order reversed, as the scene renderer draws: root
// objects by the sort order of their canvas (higher on top), then the tree,
// where children are above their parent and later siblings above earlier ones.
class Raycaster {
public:
    static std::vector<RaycastResult> RaycastAll(Runtime& runtime, Vector2 screenPoint);
    // The top-most hit, or an invalid result.
    static RaycastResult RaycastTop(Runtime& runtime, Vector2 screenPoint);
    // Whether anything on the object can be hit, wherever the point is.
    static bool IsRaycastTarget(const GameObject& object);
    static bool PassesFilters(const GameObject& object, Vector2 worldPoint);
};

} // namespace engine
