#pragma once

#include "engine/input/IRaycastFilter.h"
#include "engine/render/Renderable.h"

namespace engine {

// Clips what is drawn after it to its object's rect (the rect's screen-aligned
// bounds when turned): the components added after it on its object, and its
// children. Pointer hits on its children outside the rect are refused, so
// masked-out content cannot be clicked. Masks nest by intersecting.
class Mask : public Renderable, public IRaycastFilter {
public:
    void Render(RenderContext& context) override;
    void RenderAfterChildren(RenderContext& context) override;
    bool IsRaycastLocationValid(const GameObject& target, Vector2 worldPoint) const override;
};

} // namespace engine
