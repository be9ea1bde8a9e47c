#include "engine/render/SceneRenderer.h"

#include "engine/render/IRenderer.h"
#include "engine/render/Renderable.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

void SceneRenderer::Render(Runtime& runtime, IRenderer& renderer, Color clear) {
    renderer.BeginFrame(clear);
    CollectRoots(runtime);
    PixelSize size = renderer.OutputSize();
    Vector2 screen{static_cast<float>(size.Width), static_cast<float>(size.Height)};
    for (const Root& root : roots) {
        RenderContext context{renderer, Matrix2D::Identity()};
        if (root.RootCanvas) {
            root.RootCanvas->FitScreen(screen);
            context.CanvasScale = root.RootCanvas->ScaleFactor();
        }
        Draw(*root.Object, context);
    }
    roots.clear();
    renderer.EndFrame();
}

void SceneRenderer::CollectRoots(Runtime& runtime) {
    roots.clear();
    Scene* active = runtime.Scenes().ActiveScene();
    for (Scene* scene : {active, &runtime.Scenes().PersistentScene()}) {
        if (!scene) continue;
        for (const auto& object : scene->Roots()) {
            if (!object->ActiveInHierarchy()) continue;
            Canvas* canvas = object->GetComponent<Canvas>();
            if (canvas && !canvas->Enabled()) canvas = nullptr;
            roots.push_back({object.get(), canvas, canvas ? canvas->SortOrder() : 0});
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.SortOrder < b.SortOrder; });
}

void SceneRenderer::Draw(GameObject& object, const RenderContext& parent) {
    if (!object.ActiveInHierarchy()) return;
    RenderContext context = parent;
    context.World = parent.World * object.GetTransform().LocalMatrix();
    // Groups fade their own object's graphics too, so they apply before any is drawn.
    for (const auto& component : object.Components()) {
        if (component->IsRenderable() || !component->Enabled() || component->IsDestroying()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get()))
            context.Alpha = group->IgnoreParentGroups ? group->Alpha : context.Alpha * group->Alpha;
    }

    size_t first = drawn.size();
    for (const auto& component : object.Components()) {
        if (!component->IsRenderable() || !component->Enabled() || component->IsDestroying()) continue;
        if (auto* renderable = dynamic_cast<Renderable*>(component.get())) {
            renderable->Render(context);
            drawn.push_back(renderable);
        }
    }
    for (const auto& child : object.Children()) Draw(*child, context);
    // Undo in reverse, like closing brackets.
    for (size_t i = drawn.size(); i > first; --i) drawn[i - 1]->RenderAfterChildren(context);
    drawn.resize(first);
}

} // namespace engine
