/*
 * Each Call function runs the installed replacement if there is one, and otherwise the operation
 * on the shared user data. A replacement stands in completely: the record is not touched unless
 * the replacement does so itself.
 */
#include "services/PlayerRecordOperations.h"

#include "foundation/userdata/TilvaroUserData.h"

// Empties each slot, which brings back the record's own operations. A new slot must be added here,
// or a replacement from one test would stay for the next.
void PlayerRecordOperations::Reset() {
    AddItem = nullptr;
    IsNoAdsActivated = nullptr;
    GetUserBalanceForAnalytics = nullptr;
    HasBoughtIap = nullptr;
    RemoveCoupon = nullptr;
    UpdateSubscription = nullptr;
    DeactiveSubscription = nullptr;
}

void PlayerRecordOperations::CallAddItem(const Design::Item& item, float bonusPercent) {
    // The return also ends the void functions, so an item is not granted a second time below.
    if (AddItem) return AddItem(item, bonusPercent);
    TilvaroUserData::Instance().SecuredData.AddItem(item, bonusPercent);
}

bool PlayerRecordOperations::CallIsNoAdsActivated() {
    if (IsNoAdsActivated) return IsNoAdsActivated();
    return TilvaroUserData::Instance().SecuredData.IsNoAdsActivated();
}

std::vector<std::pair<std::string, int32_t>> PlayerRecordOperations::CallGetUserBalanceForAnalytics() {
    if (GetUserBalanceForAnalytics) return GetUserBalanceForAnalytics();
    return TilvaroUserData::Instance().GetUserBalanceForAnalytics();
}

bool PlayerRecordOperations::CallHasBoughtIap() {
    if (HasBoughtIap) return HasBoughtIap();
    return TilvaroUserData::Instance().TrackingData.HasBoughtIap();
}

void PlayerRecordOperations::CallRemoveCoupon(const std::string& couponId) {
    if (RemoveCoupon) return RemoveCoupon(couponId);
    TilvaroUserData::Instance().RemoveCoupon(couponId);
}

bool PlayerRecordOperations::CallUpdateSubscription(const sdk::StoreSdk::SubscriptionInfo& report,
                                                    const std::string& receipt) {
    // The result comes from whichever side ran, so a replacement must also report whether rewards
    // were granted.
    if (UpdateSubscription) return UpdateSubscription(report, receipt);
    return TilvaroUserData::Instance().SubscriptionData.UpdateSubscription(report, receipt);
}

void PlayerRecordOperations::CallDeactiveSubscription(const Design::Subscription& subscription) {
    if (DeactiveSubscription) return DeactiveSubscription(subscription);
    TilvaroUserData::Instance().SubscriptionData.DeactiveSubscription(subscription);
}
