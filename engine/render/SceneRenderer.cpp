/*
 * Turns the scene tree into draw calls for one frame. Render collects the active roots, fits
 * canvases and settles layouts, then draws in two passes: sprites outside canvases are gathered
 * into one flat list and sorted across objects, after which Draw walks the roots depth first.
 * Transforms accumulate from parent to child in both walks. `roots`, `sprites` and `drawn` hold
 * raw pointers, so they are emptied before Render returns.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/input/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace engine {

// The camera's position is moved to the origin, scaled, then shifted to the middle of the screen.
// With a height of 1080 and an OrthographicSize of 5, one unit is 1080 / 10 = 108 pixels. The
// early return also keeps the division away from zero.
Matrix2D SceneRenderer::WorldView(Runtime& runtime, Vector2 screen, float* pixelsPerUnit) {
    Camera* camera = Camera::Main(runtime);
    if (!camera || camera->OrthographicSize <= 0 || screen.y <= 0) {
        if (pixelsPerUnit) *pixelsPerUnit = 1;
        return Matrix2D::Identity();
    }
    float ppu = screen.y / (2 * camera->OrthographicSize);
    if (pixelsPerUnit) *pixelsPerUnit = ppu;
    Vector2 centre = camera->GetTransform().Position().XY();
    return Matrix2D::Translate(screen / 2) * Matrix2D::Scale({ppu, ppu}) * Matrix2D::Translate(centre * -1);
}

void SceneRenderer::Render(Runtime& runtime, IRenderer& renderer, Color clear) {
    renderer.BeginFrame(clear);
    CollectRoots(runtime);
    PixelSize size = renderer.OutputSize();
    Vector2 screen{static_cast<float>(size.Width), static_cast<float>(size.Height)};
    for (const Root& root : roots)
        if (root.RootCanvas) root.RootCanvas->FitScreen(screen);
    // Layouts settle once the canvases know the screen, before anything is drawn.
    LayoutRebuilder::Run(runtime, &renderer);

    float worldPixels = 1;
    Matrix2D view = WorldView(runtime, screen, &worldPixels);
    sprites.clear();
    for (const Root& root : roots)
        if (!root.RootCanvas) CollectSprites(*root.Object, Matrix2D::Identity());
    std::stable_sort(sprites.begin(), sprites.end(), [](const WorldSprite& a, const WorldSprite& b) {
        if (a.Sprite->SortingLayer != b.Sprite->SortingLayer) return a.Sprite->SortingLayer < b.Sprite->SortingLayer;
        return a.Sprite->SortingOrder < b.Sprite->SortingOrder;
    });
    for (const WorldSprite& s : sprites) s.Sprite->Draw(renderer, s.World, view, worldPixels);
    sprites.clear();

    for (const Root& root : roots) {
        // Canvas roots start from the identity because the camera must not move or scale them.
        RenderContext context{renderer, root.RootCanvas ? Matrix2D::Identity() : view};
        if (root.RootCanvas) context.CanvasScale = root.RootCanvas->ScaleFactor();
        Draw(*root.Object, context);
    }
    roots.clear();
    renderer.EndFrame();
}

// A disabled canvas counts as none, so its object is drawn through the camera with order 0. There
// may be no active scene; the persistent one is still collected.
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

void SceneRenderer::CollectSprites(GameObject& object, const Matrix2D& parent) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    Matrix2D world = parent * object.GetTransform().LocalMatrix();
    for (const auto& component : object.Components()) {
        if (!component->IsRenderable() || !component->Enabled() || component->IsDestroying()) continue;
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(component.get())) sprites.push_back({sprite, world});
    }
    for (const auto& child : object.Children()) CollectSprites(*child, world);
}

// The context is a copy, so alpha set here reaches this subtree but not its siblings. A group of
// 0.5 under a parent at 0.8 gives 0.4, or 0.5 with IgnoreParentGroups.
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

    // `drawn` is one stack shared by the recursion. Children cut it back to the size they found,
    // so after them the entries from `first` on are this object's own again.
    size_t first = drawn.size();
    for (const auto& component : object.Components()) {
        if (!component->IsRenderable() || !component->Enabled() || component->IsDestroying()) continue;
        if (auto* renderable = dynamic_cast<Renderable*>(component.get())) {
            renderable->Render(context);
            // Noted once Render has run, so a component disabled while its children draw still
            // gets its RenderAfterChildren.
            drawn.push_back(renderable);
        }
    }
    for (const auto& child : object.Children()) Draw(*child, context);
    // Undo in reverse, like closing brackets.
    for (size_t i = drawn.size(); i > first; --i) drawn[i - 1]->RenderAfterChildren(context);
    drawn.resize(first);
}

} // namespace engine
