/*
 * Walks the manager's groups and refuses at the first one that blocks. Entries whose group is gone
 * are skipped, and an empty list allows opening.
 */
#include "shop/sales/SalesPopupGate.h"

#include "engine/scene/GameObject.h"
#include "shell/popups/UIToastMessage.h"
#include "shell/ui/UIManager.h"

#include <typeinfo>

bool SalesPopupGate::CanOpen() {
    const UIManager* manager = UIManager::Instance();
    return manager != nullptr && CanOpen(*manager);
}

bool SalesPopupGate::CanOpen(const UIManager& manager) {
    for (const auto& weak : manager.uiGroups) {
        const UIGroup* group = weak.Get();
        if (group == nullptr || !group->IsOpen() || !group->GetGameObject().ActiveInHierarchy()) continue;
        // Compares the exact type, so a class derived from UIToastMessage would block.
        if (typeid(*group) == typeid(UIToastMessage)) continue;
        if (manager.IsClosePending(group->GetGameObject())) continue;
        return false;
    }
    return true;
}
