/*
 * Combines the settings of the enabled groups on an object and its ancestors, from the object
 * upwards; alphas multiply, and flags must all be true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!fn(*group)) return;
            // Tested after fn, so a group that ignores its parents still counts itself.
            if (group->IgnoreParentGroups) return;
        }
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        interactable = interactable && g.Interactable;
        // Returning false ends the walk, since one false flag settles the answer.
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = blocks && g.BlocksRaycasts;
        return blocks;
    });
    return blocks;
}

} // namespace engine
