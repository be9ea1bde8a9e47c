/*
 * Walks the object trees of the active and persistent scenes in drawing order, collects the
 * objects under a point, and reverses the list so the top-most comes first. RaycastAll sorts the
 * roots and sends a single walk through them, so the depth counter runs on from one root to the
 * next. For each active object the walk asks IsRaycastTarget and PassesFilters, which can also be
 * called on their own.
 */
#include "engine/input/Raycaster.h"

#include "engine/input/IRaycastFilter.h"
#include "engine/input/IRaycastTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <concepts>

namespace engine {

namespace {

// Graphics may carry their own switch; until they do, images are hit and texts are not,
// so a label never shields what lies under it.
template <class Graphic>
bool GraphicFlag(const Graphic& graphic, bool fallback) {
    if constexpr (requires { { graphic.RaycastTarget } -> std::convertible_to<bool>; })
        return graphic.RaycastTarget;
    else if constexpr (requires { { graphic.RaycastTarget() } -> std::convertible_to<bool>; })
        return graphic.RaycastTarget();
    else if constexpr (requires { { graphic.IsRaycastTarget() } -> std::convertible_to<bool>; })
        return graphic.IsRaycastTarget();
    else
        return fallback;
}

struct Root {
    GameObject* Object;
    int SortOrder;
};

struct Walk {
    Vector2 Point;
    int SortOrder = 0;
    int Depth = 0;
    std::vector<RaycastResult>* Hits;

    void Visit(GameObject& object) {
        if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
        // Counted whether or not the object is hit, so depth is a place in the whole drawing
        // order: a first root at 0 gives its two leaf children 1 and 2.
        int depth = Depth++;
        if (Raycaster::IsRaycastTarget(object) && object.GetTransform().ContainsWorldPoint(Point) &&
            CanvasGroup::BlocksRaycastsAt(object) && Raycaster::PassesFilters(object, Point))
            Hits->push_back({Weak<GameObject>(&object), Point, Point, SortOrder, depth});
        // Children are visited even when this object was missed, because nothing here requires a
        // child's rect to lie inside its parent's.
        for (const auto& child : object.Children()) Visit(*child);
    }
};

} // namespace

bool Raycaster::IsRaycastTarget(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->Enabled() || component->IsDestroying()) continue;
        // A component with this interface that answers no is not tried as an Image or Text, but a
        // later component can still make the object a target.
        if (auto* target = dynamic_cast<const IRaycastTarget*>(component.get())) {
            if (target->IsRaycastTarget()) return true;
        } else if (auto* image = dynamic_cast<const Image*>(component.get())) {
            if (GraphicFlag(*image, true)) return true;
        } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
            if (GraphicFlag(*text, false)) return true;
        }
    }
    return false;
}

bool Raycaster::PassesFilters(const GameObject& object, Vector2 worldPoint) {
    // Filters on ancestors are asked about the object that was hit, not about the ancestor that
    // carries them.
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            if (!component->Enabled() || component->IsDestroying()) continue;
            if (auto* filter = dynamic_cast<const IRaycastFilter*>(component.get()))
                if (!filter->IsRaycastLocationValid(object, worldPoint)) return false;
        }
    }
    return true;
}

std::vector<RaycastResult> Raycaster::RaycastAll(Runtime& runtime, Vector2 screenPoint) {
    // The same roots, in the same order, as the scene renderer draws them.
    std::vector<Root> roots;
    for (Scene* scene : {runtime.Scenes().ActiveScene(), &runtime.Scenes().PersistentScene()}) {
        if (!scene) continue;
        for (const auto& object : scene->Roots()) {
            if (!object->ActiveInHierarchy()) continue;
            Canvas* canvas = object->GetComponent<Canvas>();
            // A root without an enabled canvas sorts as 0, so it lies above canvases with a
            // negative order.
            roots.push_back({object.get(), canvas && canvas->Enabled() ? canvas->SortOrder() : 0});
        }
    }
    // Stability matters: roots of equal order keep their scene order, and the persistent scene's
    // stay above the active scene's.
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.SortOrder < b.SortOrder; });

    std::vector<RaycastResult> hits;
    Walk walk{screenPoint, 0, 0, &hits};
    for (const Root& root : roots) {
        walk.SortOrder = root.SortOrder;
        walk.Visit(*root.Object);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

RaycastResult Raycaster::RaycastTop(Runtime& runtime, Vector2 screenPoint) {
    auto hits = RaycastAll(runtime, screenPoint);
    return hits.empty() ? RaycastResult{} : hits.front();
}

} // namespace engine
