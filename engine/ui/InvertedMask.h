#pragma once

#include "engine/core/Object.h"
#include "engine/input/IRaycastFilter.h"
#include "engine/render/Renderable.h"

namespace engine {

class GameObject;

// The opposite of a mask: what is drawn after it (its children, and the
// components after it on its object) shows only outside a hole, as a
// tutorial's dimmed screen leaves the highlighted button clear. The hole is
// the rect of Hole's object, or this object's own rect when Hole is empty
// (screen-aligned bounds when turned). Pointer hits inside the hole pass
// through to whatever lies under it.
class InvertedMask : public Renderable, public IRaycastFilter {
public:
    Weak<GameObject> Hole;

    void Render(RenderContext& context) override;
    void RenderAfterChildren(RenderContext& context) override;
    bool IsRaycastLocationValid(const GameObject& target, Vector2 worldPoint) const override;

private:
    const GameObject& HoleObject() const;
};

} // namespace engine
