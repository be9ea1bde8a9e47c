/*
 * Pushes the object's rect as a clip before its children draw and pops it after them, so the two
 * calls must stay paired; raycasts test the object's transform.
 */
#include "engine/ui/Mask.h"

#include "engine/render/IRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

void Mask::Render(RenderContext& context) {
    context.Renderer.PushClip(Quad::FromRect(context.World, GetTransform().LocalRect()));
}

void Mask::RenderAfterChildren(RenderContext& context) { context.Renderer.PopClip(); }

bool Mask::IsRaycastLocationValid(const GameObject&, Vector2 worldPoint) const {
    return GetTransform().ContainsWorldPoint(worldPoint);
}

} // namespace engine
