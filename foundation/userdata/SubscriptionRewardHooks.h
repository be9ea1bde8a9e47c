#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/ItemId.h"

#include <functional>

// How subscription rewards reach the player: the shop's purchase grant
// (IAPDataManager::AddItem) lives in a higher folder and installs itself at
// start-up. Until then, and after Reset, rewards go straight to the record's
// own grant (SecuredData::AddItem), so nothing paid is dropped.
class SubscriptionRewardHooks {
public:
    static inline engine::HookSlot<void(const Design::Item& item, float bonusPercent)> AddItem{
        "SubscriptionRewardHooks::AddItem", "shop"};

    static void Reset();
    static void CallAddItem(const Design::Item& item, float bonusPercent);
};
