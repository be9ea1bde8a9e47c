#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/ItemId.h"
#include "foundation/design/Subscription.h"
#include "sdk/store/StoreSdk.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The operations on the player record that the services, shop, LiveOps and
// offers code relies on. Each is a replaceable function (tests install their
// own); an empty one is the record's own operation, so all are optional
// hooks. None of them saves.
class PlayerRecordOperations {
public:
    // Grants one item, adding bonusPercent (a fraction) of countable amounts.
    static inline engine::HookSlot<void(const Design::Item&, float bonusPercent)> AddItem{
        "PlayerRecordOperations::AddItem", "tests", engine::HookNeed::Optional};
    // Permanent ad removal, or a time-limited one still running on trusted time.
    static inline engine::HookSlot<bool()> IsNoAdsActivated{"PlayerRecordOperations::IsNoAdsActivated", "tests",
                                                            engine::HookNeed::Optional};
    // "skip_ad_ticket" first, then one entry per owned booster, in record order.
    static inline engine::HookSlot<std::vector<std::pair<std::string, int32_t>>()> GetUserBalanceForAnalytics{
        "PlayerRecordOperations::GetUserBalanceForAnalytics", "tests", engine::HookNeed::Optional};
    // Any real-money purchase recorded.
    static inline engine::HookSlot<bool()> HasBoughtIap{"PlayerRecordOperations::HasBoughtIap", "tests",
                                                        engine::HookNeed::Optional};
    // Removes the first owned coupon with the id.
    static inline engine::HookSlot<void(const std::string& couponId)> RemoveCoupon{
        "PlayerRecordOperations::RemoveCoupon", "tests", engine::HookNeed::Optional};
    // Brings a held subscription up to date from the store's report; true when rewards were granted.
    static inline engine::HookSlot<bool(const sdk::StoreSdk::SubscriptionInfo&, const std::string& receipt)>
        UpdateSubscription{"PlayerRecordOperations::UpdateSubscription", "tests", engine::HookNeed::Optional};
    static inline engine::HookSlot<void(const Design::Subscription&)> DeactiveSubscription{
        "PlayerRecordOperations::DeactiveSubscription", "tests", engine::HookNeed::Optional};

    // The defaults, also restored by tests.
    static void Reset();

    // Callers go through these, so an empty function reads as its default.
    static void CallAddItem(const Design::Item& item, float bonusPercent);
    static bool CallIsNoAdsActivated();
    static std::vector<std::pair<std::string, int32_t>> CallGetUserBalanceForAnalytics();
    static bool CallHasBoughtIap();
    static void CallRemoveCoupon(const std::string& couponId);
    static bool CallUpdateSubscription(const sdk::StoreSdk::SubscriptionInfo& report, const std::string& receipt);
    static void CallDeactiveSubscription(const Design::Subscription& subscription);
};
