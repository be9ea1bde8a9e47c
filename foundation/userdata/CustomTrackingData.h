#pragma once

#include "foundation/GameMode.h"
#include "foundation/time/DateTime.h"
#include "foundation/userdata/CouponClaimedData.h"
#include "foundation/userdata/CouponShowedData.h"
#include "foundation/userdata/KeyValueInt.h"
#include "foundation/userdata/Playtimes.h"
#include "foundation/userdata/ShopItemBoughtTimes.h"
#include "foundation/userdata/StarterPackData.h"
#include "foundation/userdata/SubscriptionBoughtTimes.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Local counters the offer, coupon and ad rules read. Lists keep one entry
// per key (exact, case-sensitive text) as long as only the operations add.
// A getter of a missing entry returns 0; nothing here saves.
struct CustomTrackingData {
    std::vector<ShopItemBoughtTimes> ShopItemBoughtTimesData;
    std::vector<SubscriptionBoughtTimes> SubscriptionBoughtTimesData;
    std::vector<KeyValueInt> OthersIapBoughtTimesData;
    // Tick count of the local midnight of the first and of the latest launch day.
    int64_t FirstOpenDate = 0;
    int64_t LastOpenDate = 0;
    std::vector<CouponShowedData> CouponsShowed;
    std::vector<CouponClaimedData> CouponsClaimed;
    StarterPackData StarterPack;
    std::vector<Playtimes> PlaytimesData;

    // One more purchase of the shop item; a new entry takes the real-money mark, an existing one keeps its own.
    void AddShopItemBoughtTimes(std::string_view shopItemId, bool isInAppPurchase);
    int32_t GetShopItemBoughtTimes(std::string_view shopItemId) const;
    void AddSubscriptionBoughtTimes(std::string_view subscriptionId);
    // Store products sold outside the shop catalogue.
    void AddOthersIapBoughtTimes(std::string_view productId, int32_t boughtTimes);
    int32_t GetOthersIapBoughtTimes(std::string_view productId) const;

    // A real-money shop entry counts whatever its Times; the other lists count when above 0.
    bool HasBoughtIap() const;
    // Real-money shop purchases, all subscriptions and all other store products.
    int32_t GetTotalIapBoughtTimes() const;

    // `id` names one offer occasion; the coupon id of an existing entry is kept.
    int32_t GetCouponShowedTimes(std::string_view id) const;
    void IncreaseCouponShowedTimes(std::string_view id, std::string_view couponId);
    int32_t GetCouponClaimedTimes(std::string_view couponId) const;
    void IncreaseCouponClaimedTimes(std::string_view couponId, int32_t claimTimes);

    // Replaces the offer window.
    void ActivateStarterPack(DateTime activeDate, DateTime expriedDate);
    // Also counts the pack as a real-money shop purchase.
    void MarkStarterPackPurchased(DateTime purchaseDate, std::string_view starterPackId);

    void IncreasePlaytimes(GameMode mode, int32_t times);
    int32_t GetPlaytimes(GameMode mode) const;
};
