#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A component that can refuse hits on its object and the objects below it, as a
// mask or a scroll view's viewport does for what lies outside it.
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const GameObject& target, Vector2 worldPoint) const = 0;
};

} // namespace engine
