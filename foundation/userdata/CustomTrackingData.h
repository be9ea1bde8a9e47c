#pragma once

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
};
