#pragma once

#include "engine/core/HookSlot.h"
#include "engine/core/Event.h"
#include "foundation/ItemId.h"
#include "foundation/design/Coupon.h"
#include "foundation/design/ShopItem.h"
#include "foundation/design/StarterPackData.h"
#include "foundation/design/Subscription.h"
#include "shop/IAPProductInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The game's own purchase facts: the fixed products, the ad-removal test every
// ad placement asks, the stored VIP record with its daily reward, the legacy
// preference flags, and the grants of bought contents.
class IAPDataManager {
public:
    static inline const IAPProductInfo RemoveAds{"RemoveAds", "game.darvost.quellin.removeads",
                                                 sdk::StoreSdk::ProductType::NonConsumable};
    static inline const IAPProductInfo StarterPack{"StarterPack", "game.darvost.quellin.starterpack",
                                                   sdk::StoreSdk::ProductType::Consumable};
    static inline const IAPProductInfo VIPOffer{"VIPOffer", "game.darvost.quellin.vipoffer",
                                                sdk::StoreSdk::ProductType::Subscription};

    // The VIP record, kept as JSON text under "IAPData_VIPOffer".
    struct VIPData {
        // Tick count of the local day the daily reward was last given; "0" for never.
        std::string LastTimeRewarded = "0";
        std::string Receipt;
    };

    static constexpr int VipDailyBoosters = 20;

    // Raised after a purchase leaves ad removal active.
    static inline engine::Event<> OnNoAdsPurchased;
    // The developer panel's ads switch; the panel installs it. Read only in
    // developer builds (TILVARO_DEVELOPER), so a release build ignores it and
    // it is optional.
    static inline engine::HookSlot<bool()> DeveloperAdsSwitch{"IAPDataManager::DeveloperAdsSwitch", "screens",
                                                              engine::HookNeed::Optional};

    // Whether the player sees no advertisements: owned ad removal, a VIP record, or (developer builds) the developer switch.
    static bool IsDisableAds();
    static bool IsNoAds();
    static bool IsVipUser();
    static bool HasBoughtIap();
    // The starter-pack record carries a purchase date, or the "StarterPack" bought count is above 0.
    static bool HasBoughtStarterPack();

    static std::optional<VIPData> GetVipData();
    static void SaveVIPData(const VIPData& data);
    static void OnBuyVIPOfferSuccessful(const std::string& receipt);
    static void ProcessDailyRewardFromVIP();
    static void OnVIPSubscriptionExpired();

    static std::string GetDataKey(std::string_view name) { return "IAPData_" + std::string(name); }
    static bool IsNoAdsLegacy();
    static void RemoveNoAdsLegacy();
    static bool HasBoughtStarterPackLegacy();
    static void RemoveStarterPackLegacy();

    // Grants: none of them asks the store. Each ends with one save of the
    // record; `onSaved` (may be empty) hears once whether it reached the disk.
    using OnSaved = std::function<void(bool written)>;
    static void OnBuyShopItemSuccessful(const Design::ShopItem& shopItem, const Design::Coupon* coupon,
                                        OnSaved onSaved = nullptr);
    // A ScoreMultiplier raises the lifetime multiplier, NoAds goes through
    // OnBuyNoAdsSuccessful, the rest to the record's grant. No save of its own.
    static void AddItem(const Design::Item& item, float bonusPercent);
    // Counts the purchase, activates the subscription with the store's dates
    // (without a report: trusted now to a day later) and the receipt, and pays
    // its rewards once.
    static void OnBuySubscriptionSuccessful(const Design::Subscription& subscription, const sdk::StoreSdk::Product& product,
                                            const std::optional<sdk::StoreSdk::SubscriptionInfo>& report,
                                            OnSaved onSaved = nullptr);
    static void OnBuyStarterPackSuccessful(const Design::StarterPackData& designData, OnSaved onSaved = nullptr);
    static void OnBuyNoAdsSuccessful(OnSaved onSaved = nullptr);
    static void UpdateAfterPurchase();
};
