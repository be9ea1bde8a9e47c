/*
 * Brackets the drawing of the children with a clip that excludes the hole's world quad, so the
 * push in Render needs the matching pop in RenderAfterChildren. Raycasts consult the same object.
 */
#include "engine/ui/InvertedMask.h"

#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

const GameObject& InvertedMask::HoleObject() const {
    // Resolved on each call, so the own rect takes over once Hole yields null.
    GameObject* hole = Hole.Get();
    return hole ? *hole : GetGameObject();
}

void InvertedMask::Render(RenderContext& context) {
    const Transform& hole = HoleObject().GetTransform();
    Quad quad;
    hole.WorldCorners(quad.Corners);
    context.Renderer.PushClipOut(quad);
}

void InvertedMask::RenderAfterChildren(RenderContext& context) { context.Renderer.PopClip(); }

bool InvertedMask::IsRaycastLocationValid(const GameObject&, Vector2 worldPoint) const {
    return !HoleObject().GetTransform().ContainsWorldPoint(worldPoint);
}

} // namespace engine
