/*
 * Hands a subscription reward to the installed AddItem hook, or to the loaded record's own grant
 * while the hook is empty.
 */
#include "foundation/userdata/SubscriptionRewardHooks.h"

#include "foundation/userdata/TilvaroUserData.h"

void SubscriptionRewardHooks::Reset() { AddItem = nullptr; }

void SubscriptionRewardHooks::CallAddItem(const Design::Item& item, float bonusPercent) {
    if (AddItem) return AddItem(item, bonusPercent);
    TilvaroUserData::Instance().SecuredData.AddItem(item, bonusPercent);
}
