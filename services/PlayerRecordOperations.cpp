#include "services/PlayerRecordOperations.h"

#include "engine/core/Log.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/EnumText.h"

namespace {
void Missing(const char* operation) {
    engine::Log::Error(std::string("[PlayerRecordOperations] ") + operation + ": the player record does not offer it");
}
} // namespace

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
    if (AddItem) return AddItem(item, bonusPercent);
    Missing("AddItem");
}

bool PlayerRecordOperations::CallIsNoAdsActivated() {
    if (IsNoAdsActivated) return IsNoAdsActivated();
    // Without the time-limited rule, only the permanent flag counts.
    return TilvaroUserData::Instance().SecuredData.HasBoughtNoAds;
}

std::vector<std::pair<std::string, int32_t>> PlayerRecordOperations::CallGetUserBalanceForAnalytics() {
    if (GetUserBalanceForAnalytics) return GetUserBalanceForAnalytics();
    return {};
}

bool PlayerRecordOperations::CallHasBoughtIap() {
    if (HasBoughtIap) return HasBoughtIap();
    Missing("HasBoughtIap");
    return false;
}

void PlayerRecordOperations::CallRemoveCoupon(const std::string& couponId) {
    if (RemoveCoupon) return RemoveCoupon(couponId);
    Missing("RemoveCoupon");
}

bool PlayerRecordOperations::CallUpdateSubscription(const sdk::StoreSdk::SubscriptionInfo& report,
                                                    const std::string& receipt) {
    if (UpdateSubscription) return UpdateSubscription(report, receipt);
    Missing("UpdateSubscription");
    return false;
}

void PlayerRecordOperations::CallDeactiveSubscription(const Design::Subscription& subscription) {
    if (DeactiveSubscription) return DeactiveSubscription(subscription);
    Missing("DeactiveSubscription");
}
