/*
 * Keeps the purchase, coupon and playtime counters, each in a list searched from front to back. An
 * increasing method looks up its key with Find and raises the first match through SaturatingCount,
 * or appends a new entry when there is none. The getters use the same lookup and so read the same
 * entry. The two IAP queries walk the shop, subscription and other-product lists, and a starter
 * pack purchase reaches them through the shop item list.
 */
#include "foundation/userdata/CustomTrackingData.h"

#include "foundation/time/TimeUtils.h"
#include "foundation/userdata/SaturatingCount.h"

#include <string>

namespace {
// The first entry whose key matches, as every lookup of the record does.
template <class Entry, class Key, class Match>
Entry* Find(std::vector<Entry>& list, const Key& key, Match match) {
    // The result points into the vector, so it is good only until the list grows. The callers keep
    // to this: they return right after changing a match and append only when there was none.
    for (Entry& entry : list)
        if (match(entry, key)) return &entry;
    return nullptr;
}
template <class Entry, class Key, class Match>
const Entry* Find(const std::vector<Entry>& list, const Key& key, Match match) {
    for (const Entry& entry : list)
        if (match(entry, key)) return &entry;
    return nullptr;
}

// One matcher per list, since the entry types name their keys differently. Comparing with a
// string_view builds no temporary string; one is made only when an entry is appended.
const auto ByShopItem = [](const ShopItemBoughtTimes& e, std::string_view key) { return e.ShopItemId == key; };
const auto BySubscription = [](const SubscriptionBoughtTimes& e, std::string_view key) { return e.SubscriptionId == key; };
const auto ByKey = [](const KeyValueInt& e, std::string_view key) { return e.Key == key; };
const auto ByOccasion = [](const CouponShowedData& e, std::string_view key) { return e.UniqueId == key; };
const auto ByCoupon = [](const CouponClaimedData& e, std::string_view key) { return e.CouponId == key; };
const auto ByMode = [](const Playtimes& e, GameMode key) { return e.Mode == key; };
} // namespace

void CustomTrackingData::AddShopItemBoughtTimes(std::string_view shopItemId, bool isInAppPurchase) {
    if (ShopItemBoughtTimes* entry = Find(ShopItemBoughtTimesData, shopItemId, ByShopItem)) {
        entry->Times = SaturatingCount::Add(entry->Times, 1);
        return;
    }
    // The first purchase is already counted here, so an entry made by this method starts at 1, not
    // 0.
    ShopItemBoughtTimesData.push_back({std::string(shopItemId), 1, isInAppPurchase});
}

int32_t CustomTrackingData::GetShopItemBoughtTimes(std::string_view shopItemId) const {
    const ShopItemBoughtTimes* entry = Find(ShopItemBoughtTimesData, shopItemId, ByShopItem);
    return entry ? entry->Times : 0;
}

void CustomTrackingData::AddSubscriptionBoughtTimes(std::string_view subscriptionId) {
    if (SubscriptionBoughtTimes* entry = Find(SubscriptionBoughtTimesData, subscriptionId, BySubscription)) {
        entry->Times = SaturatingCount::Add(entry->Times, 1);
        return;
    }
    SubscriptionBoughtTimesData.push_back({std::string(subscriptionId), 1});
}

// The amount is taken as given, also for a new entry: calls with 2 and then 3 leave the entry at 2
// and then 5.
void CustomTrackingData::AddOthersIapBoughtTimes(std::string_view productId, int32_t boughtTimes) {
    if (KeyValueInt* entry = Find(OthersIapBoughtTimesData, productId, ByKey)) {
        entry->Value = SaturatingCount::Add(entry->Value, boughtTimes);
        return;
    }
    OthersIapBoughtTimesData.push_back({std::string(productId), boughtTimes});
}

int32_t CustomTrackingData::GetOthersIapBoughtTimes(std::string_view productId) const {
    const KeyValueInt* entry = Find(OthersIapBoughtTimesData, productId, ByKey);
    return entry ? entry->Value : 0;
}

bool CustomTrackingData::HasBoughtIap() const {
    // The mark alone is enough for shop items, because AddShopItemBoughtTimes creates an entry
    // only for a purchase that took place.
    for (const ShopItemBoughtTimes& entry : ShopItemBoughtTimesData)
        if (entry.IsInAppPurchase) return true;
    for (const SubscriptionBoughtTimes& entry : SubscriptionBoughtTimesData)
        if (entry.Times > 0) return true;
    for (const KeyValueInt& entry : OthersIapBoughtTimesData)
        if (entry.Value > 0) return true;
    return false;
}

int32_t CustomTrackingData::GetTotalIapBoughtTimes() const {
    // Summed wide: many large counters must not wrap into a small or negative total.
    int64_t total = 0;
    // Shop items without the real-money mark are left out: a marked item at 2, an unmarked one at
    // 5, a subscription at 1 and another product at 3 give 2 + 1 + 3 = 6.
    for (const ShopItemBoughtTimes& entry : ShopItemBoughtTimesData)
        if (entry.IsInAppPurchase) total += entry.Times;
    for (const SubscriptionBoughtTimes& entry : SubscriptionBoughtTimesData) total += entry.Times;
    for (const KeyValueInt& entry : OthersIapBoughtTimesData) total += entry.Value;
    return SaturatingCount::FromWide(total);
}

int32_t CustomTrackingData::GetCouponShowedTimes(std::string_view id) const {
    const CouponShowedData* entry = Find(CouponsShowed, id, ByOccasion);
    return entry ? entry->ShowedTimes : 0;
}

// The lookup goes by occasion, not by coupon, so one coupon shown on two occasions gets two
// entries with separate counts.
void CustomTrackingData::IncreaseCouponShowedTimes(std::string_view id, std::string_view couponId) {
    if (CouponShowedData* entry = Find(CouponsShowed, id, ByOccasion)) {
        entry->ShowedTimes = SaturatingCount::Add(entry->ShowedTimes, 1);
        return;
    }
    CouponsShowed.push_back({std::string(id), std::string(couponId), 1});
}

int32_t CustomTrackingData::GetCouponClaimedTimes(std::string_view couponId) const {
    const CouponClaimedData* entry = Find(CouponsClaimed, couponId, ByCoupon);
    return entry ? entry->ClaimedTimes : 0;
}

// Claims are counted by coupon id, across all occasions on which that coupon was shown.
void CustomTrackingData::IncreaseCouponClaimedTimes(std::string_view couponId, int32_t claimTimes) {
    if (CouponClaimedData* entry = Find(CouponsClaimed, couponId, ByCoupon)) {
        entry->ClaimedTimes = SaturatingCount::Add(entry->ClaimedTimes, claimTimes);
        return;
    }
    CouponsClaimed.push_back({std::string(couponId), claimTimes});
}

// PurchaseDate is left as it was, so opening a new window does not erase an earlier purchase.
void CustomTrackingData::ActivateStarterPack(DateTime activeDate, DateTime expriedDate) {
    StarterPack.ActiveDate = TimeUtils::ToTicksAsString(activeDate);
    StarterPack.ExpiredDate = TimeUtils::ToTicksAsString(expriedDate);
}

void CustomTrackingData::MarkStarterPackPurchased(DateTime purchaseDate, std::string_view starterPackId) {
    StarterPack.PurchaseDate = TimeUtils::ToTicksAsString(purchaseDate);
    // The true marks a new entry as real money, which is what makes HasBoughtIap and the total
    // include the pack. If the id already has an entry, only its count rises.
    AddShopItemBoughtTimes(starterPackId, true);
}

void CustomTrackingData::IncreasePlaytimes(GameMode mode, int32_t times) {
    if (Playtimes* entry = Find(PlaytimesData, mode, ByMode)) {
        entry->Times = SaturatingCount::Add(entry->Times, times);
        return;
    }
    // A mode without an entry starts at `times`, so the first batch of games is counted in full.
    PlaytimesData.push_back({mode, times});
}

int32_t CustomTrackingData::GetPlaytimes(GameMode mode) const {
    const Playtimes* entry = Find(PlaytimesData, mode, ByMode);
    return entry ? entry->Times : 0;
}
