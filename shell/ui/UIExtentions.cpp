/*
 * Opens and closes UI objects by switching their active state, and empties containers of their
 * children. Closing an animated object takes two steps: "Close" starts playing here and a routine
 * on the UIManager deactivates the object later, which is why opening has to cancel that routine.
 */
#include "shell/ui/UIExtentions.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "shell/ui/UIManager.h"

#include <algorithm>
#include <vector>

void UIExtentions::Activate(engine::GameObject& object) {
    object.SetActive(true);
    // Setting the active flag does not stop a close routine; without this call the reopened object
    // would vanish when the earlier delay ran out.
    if (UIManager* manager = UIManager::Instance()) manager->CancelPendingClose(object);
}

void UIExtentions::Deactivate(engine::GameObject& object) {
    // An object waiting for its delayed close is still active, so a second call gets past this
    // check, plays "Close" again and restarts the delay.
    if (!object.ActiveSelf()) return;
    UIManager* manager = UIManager::Instance();
    engine::Animator* animator = object.GetComponent<engine::Animator>();
    if (animator == nullptr || manager == nullptr || !manager->IsActiveAndEnabled()) {
        // Nothing can run the delayed close (no scene UIManager): close now rather than never.
        if (manager != nullptr) manager->CancelPendingClose(object);
        object.SetActive(false);
        return;
    }
    animator->Play("Close");
    manager->CloseLater(object, CloseDelay);
}

void UIExtentions::ClearAllChild(engine::GameObject& parent, std::initializer_list<const engine::GameObject*> keep) {
    if (parent.ChildCount() == 0) return;
    // Collected first: destroying marks children at once and must not disturb the walk.
    std::vector<engine::GameObject*> doomed;
    for (const auto& child : parent.Children()) {
        // A child already marked for destruction can still be in the list; it needs no second
        // Destroy.
        if (child->IsDestroying()) continue;
        if (std::find(keep.begin(), keep.end(), child.get()) != keep.end()) continue;
        doomed.push_back(child.get());
    }
    for (engine::GameObject* child : doomed) parent.GetRuntime().Destroy(*child);
}

void UIExtentions::ClearAllChild(engine::Transform& parent, std::initializer_list<const engine::GameObject*> keep) {
    ClearAllChild(parent.GetGameObject(), keep);
}
