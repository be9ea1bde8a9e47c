#pragma once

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
// own); an empty one is the record's own operation. None of them saves.
class PlayerRecordOperations {
public:
    // Grants one item, adding bonusPercent (a fraction) of countable amounts.
    static inline std::function<void(const Design::Item&, float bonusPercent)> AddItem;
    // Permanent ad removal, or a time-limited one still running on trusted time.
    static inline std::function<bool()> IsNoAdsActivated;
    // "skip_ad_ticket" first, then one entry per owned booster, in record order.
    static inline std::function<std::vector<std::pair<std::string, int32_t>>()> GetUserBalanceForAnalytics;
    // Any real-money purchase recorded.
    static inline std::function<bool()> HasBoughtIap;
    // Removes the first owned coupon with the id.
    static inline std::function<void(const std::string& couponId)> RemoveCoupon;
    // Brings a held subscription up to date from the store's report; true when rewards were granted.
    static inline std::function<bool(const sdk::StoreSdk::SubscriptionInfo&, const std::string& receipt)>
        UpdateSubscription;
    static inline std::function<void(const Design::Subscription&)> DeactiveSubscription;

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
