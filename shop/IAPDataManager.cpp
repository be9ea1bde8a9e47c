/*
 * Grants what a purchase contains and answers what the player owns. The VIP record and the legacy
 * flags live in Preferences, everything else in the player's record. The purchase handlers change
 * the record in memory first and save it last, passing on the caller's OnSaved; their item rewards
 * go through AddItem, and a no-ads purchase also switches off the running ads.
 */
#include "shop/IAPDataManager.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/DeviceClock.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "services/PlayerRecordOperations.h"
#include "shop/AppLovinManager.h"
#include "shop/OdeeoIntergration.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

using Darvost::Services::AppLovinManager;

bool IAPDataManager::IsDisableAds() {
    if (IsNoAds() || IsVipUser()) return true;
#if TILVARO_DEVELOPER
    // An unset developer switch counts as off.
    return DeveloperAdsSwitch && DeveloperAdsSwitch();
#else
    return false;
#endif
}

bool IAPDataManager::IsNoAds() { return PlayerRecordOperations::CallIsNoAdsActivated(); }

bool IAPDataManager::IsVipUser() { return GetVipData().has_value(); }

bool IAPDataManager::HasBoughtIap() { return IsNoAds() || PlayerRecordOperations::CallHasBoughtIap(); }

bool IAPDataManager::HasBoughtStarterPack() {
    const CustomTrackingData& tracking = TilvaroUserData::Instance().TrackingData;
    // The pack can be noted in either of two places, and one is enough.
    return tracking.StarterPack.IsPurchased() || tracking.GetShopItemBoughtTimes(StarterPack.Name) > 0;
}

namespace {
void SaveRecord(IAPDataManager::OnSaved onSaved) {
    auto& record = TilvaroUserData::Instance();
    // An empty callback is not passed on; the overload without one is called instead.
    if (onSaved) record.Save(std::move(onSaved));
    else record.Save();
}
} // namespace

std::optional<IAPDataManager::VIPData> IAPDataManager::GetVipData() {
    auto& prefs = engine::Preferences::Instance();
    const std::string key = GetDataKey(VIPOffer.Name);
    // The key's presence is what makes a player VIP, so an absent key is normal and not logged,
    // unlike an unreadable record below.
    if (!prefs.HasKey(key)) return std::nullopt;
    auto json = engine::ReadBoundedJsonValue(prefs.GetString(key));
    if (!json.is_object()) {
        engine::Log::Error("[IAPDataManager] GetVipData: the stored VIP record is not readable");
        return std::nullopt;
    }
    VIPData data;
    // A missing or non-text field keeps its default and the player still counts as VIP.
    if (auto it = json.find("LastTimeRewarded"); it != json.end() && it->is_string()) data.LastTimeRewarded = *it;
    if (auto it = json.find("Receipt"); it != json.end() && it->is_string()) data.Receipt = *it;
    return data;
}

void IAPDataManager::SaveVIPData(const VIPData& data) {
    auto& prefs = engine::Preferences::Instance();
    prefs.SetString(GetDataKey(VIPOffer.Name),
                    nlohmann::json{{"LastTimeRewarded", data.LastTimeRewarded}, {"Receipt", data.Receipt}}.dump());
    prefs.Save();
}

void IAPDataManager::OnBuyVIPOfferSuccessful(const std::string& receipt) {
    // Starting from the stored record keeps LastTimeRewarded, so buying again on a day already
    // rewarded gives no second daily reward.
    VIPData data = GetVipData().value_or(VIPData{});
    data.Receipt = receipt;
    SaveVIPData(data);
    // Has to follow SaveVIPData: it reads the record back from Preferences and does nothing
    // without one.
    ProcessDailyRewardFromVIP();
    AppLovinManager::HideBannerAd();
}

void IAPDataManager::ProcessDailyRewardFromVIP() {
    auto data = GetVipData();
    if (!data) return;
    int64_t lastTicks = 0;
    const std::string& text = data->LastTimeRewarded;
    // A VIP never rewarded has an empty text, which does not parse; zero ticks then counts as a
    // day long past, so the reward is due.
    if (std::from_chars(text.data(), text.data() + text.size(), lastTicks).ec != std::errc()) lastTicks = 0;
    const DateTime today = DeviceClock::LocalToday();
    // Calendar days are compared, not 24 hours: rewarded on the 10th at 23:50, the player is due
    // again on the 11th at 00:05. With the clock set back the difference is negative and nothing
    // is given.
    if ((today - DateTime::FromTicks(lastTicks).Date()).Days() < 1) return;
    auto& record = TilvaroUserData::Instance();
    for (SkillButtonID id : {SkillButtonID::UNDO, SkillButtonID::BREAK, SkillButtonID::REROLL, SkillButtonID::ROTATE})
        record.SecuredData.AddBooster(id, VipDailyBoosters);
    record.Save();
    // The day is marked only after the boosters are added and the record's save is called, so an
    // interruption in between repeats the gift rather than losing it.
    data->LastTimeRewarded = std::to_string(today.Ticks());
    SaveVIPData(*data);
}

void IAPDataManager::OnVIPSubscriptionExpired() {
    auto& prefs = engine::Preferences::Instance();
    // Removing the key is enough to end VIP, because GetVipData tests for it.
    prefs.DeleteKey(GetDataKey(VIPOffer.Name));
    prefs.Save();
}

bool IAPDataManager::IsNoAdsLegacy() { return engine::Preferences::Instance().GetInt(GetDataKey(RemoveAds.Name)) > 0; }

void IAPDataManager::RemoveNoAdsLegacy() { engine::Preferences::Instance().DeleteKey(GetDataKey(RemoveAds.Name)); }

bool IAPDataManager::HasBoughtStarterPackLegacy() {
    return engine::Preferences::Instance().GetInt(GetDataKey(StarterPack.Name)) > 0;
}

void IAPDataManager::RemoveStarterPackLegacy() { engine::Preferences::Instance().DeleteKey(GetDataKey(StarterPack.Name)); }

void IAPDataManager::OnBuyShopItemSuccessful(const Design::ShopItem& shopItem, const Design::Coupon* coupon,
                                             OnSaved onSaved) {
    float bonus = 0;
    if (coupon != nullptr) {
        // Only an IncreaseReward coupon adds a bonus, but a coupon of any type is used up by the
        // purchase.
        if (coupon->Type == Design::CouponType::IncreaseReward) bonus = coupon->CouponValue;
        PlayerRecordOperations::CallRemoveCoupon(coupon->Id);
    }
    for (const auto& reward : shopItem.ItemsReward) AddItem(reward, bonus);
    TilvaroUserData::Instance().TrackingData.AddShopItemBoughtTimes(shopItem.Id, shopItem.Price.Id == Design::PriceId::IAP);
    SaveRecord(std::move(onSaved));
}

void IAPDataManager::OnBuySubscriptionSuccessful(const Design::Subscription& subscription,
                                                 const sdk::StoreSdk::Product& product,
                                                 const std::optional<sdk::StoreSdk::SubscriptionInfo>& report,
                                                 OnSaved onSaved) {
    auto& record = TilvaroUserData::Instance();
    record.TrackingData.AddSubscriptionBoughtTimes(subscription.Id);
    const DateTime now = DateTimeManager::Now();
    // Without a store report the term is provisional, one day from now: bought on the 3rd at
    // 10:00, it ends on the 4th at 10:00.
    const DateTime active = report ? DateTime::FromTimePoint(report->PurchaseDate) : now;
    const DateTime expiry = report ? DateTime::FromTimePoint(report->ExpireDate) : now.AddDays(1);
    record.SubscriptionData.ActiveSubscription(subscription, active, expiry, product.Receipt);
    record.AddSubscriptionRewards(subscription);
    SaveRecord(std::move(onSaved));
}

void IAPDataManager::OnBuyStarterPackSuccessful(const Design::StarterPackData& designData, OnSaved onSaved) {
    auto& record = TilvaroUserData::Instance();
    record.TrackingData.MarkStarterPackPurchased(DateTimeManager::Now(), StarterPack.Name);
    for (const auto& reward : designData.RewardItems) AddItem(reward, 0);
    SaveRecord(std::move(onSaved));
}

void IAPDataManager::AddItem(const Design::Item& item, float bonusPercent) {
    switch (item.Id) {
    case Design::ItemId::ScoreMultiplier: {
        auto& multiplier = TilvaroUserData::Instance().ScoreMultiplier;
        // The higher multiplier wins and they do not add up: owning 3 and receiving 2 leaves 3.
        // The bonus percentage is not applied here or to NoAds.
        multiplier.LifeTimeMultiplier = std::max(multiplier.LifeTimeMultiplier, static_cast<float>(item.Amount));
        break;
    }
    // This saves the record by itself without a callback; the purchase handler's own save follows
    // once all rewards are added.
    case Design::ItemId::NoAds: OnBuyNoAdsSuccessful(); break;
    default: PlayerRecordOperations::CallAddItem(item, bonusPercent); break;
    }
}

void IAPDataManager::OnBuyNoAdsSuccessful(OnSaved onSaved) {
    // Calls the record operation directly, because AddItem would send a NoAds item back here
    // without end.
    PlayerRecordOperations::CallAddItem({Design::ItemId::NoAds, 1}, 0);
    SaveRecord(std::move(onSaved));
    // Must come after the item is added, since UpdateAfterPurchase returns early unless IsNoAds
    // already holds.
    UpdateAfterPurchase();
}

void IAPDataManager::UpdateAfterPurchase() {
    if (!IsNoAds()) return;
    AppLovinManager::HideBannerAd();
    AppLovinManager::DisableForceAds();
    if (OdeeoIntergration* odeeo = OdeeoIntergration::Instance()) odeeo->RemoveIconAd();
    // Raised last, so listeners run after the calls that remove the ads.
    OnNoAdsPurchased.Invoke();
}
