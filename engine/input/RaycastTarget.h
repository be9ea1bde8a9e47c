#pragma once

#include "engine/input/IRaycastTarget.h"
#include "engine/scene/Component.h"

namespace engine {

// An invisible hit area: the pointer finds its object's rect as if an image
// were drawn there. Touch areas on objects that draw nothing use it.
class RaycastTarget : public Component, public IRaycastTarget {
public:
    bool IsRaycastTarget() const override { return true; }
};

} // namespace engine
