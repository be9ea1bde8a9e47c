#pragma once

#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"

namespace engine {

// A component that draws. The scene renderer calls Render on the enabled ones
// of every object active in the hierarchy, parent before children, and
// RenderAfterChildren once the subtree is drawn (to undo a clip, say).
// Rendering must not change the scene tree.
class Renderable : public Component {
public:
    virtual void Render(RenderContext& context) = 0;
    virtual void RenderAfterChildren(RenderContext& context) {}

protected:
    Renderable() { renderable = true; }
};

} // namespace engine
