/*
 * Connects the hooks that the run, popups, boosters, subscriptions and LiveOps call to the ad,
 * store and purchase code. ShopSeams::Install assigns them, partly through InstallRunAds and
 * InstallBoosterShop, and control later arrives through the installed functions. The store hooks
 * look the store up when they are called, so it may start after Install, and without one they
 * answer with an empty value, false or a failure. Uninstall empties hooks or calls their own
 * reset.
 */
#include "shop/ShopSeams.h"

#include "engine/scene/Runtime.h"
#include "foundation/design/LiveOpsShopHooks.h"
#include "foundation/time/StoreSubscriptionHooks.h"
#include "foundation/userdata/LegacyPurchaseFlags.h"
#include "foundation/userdata/SubscriptionRewardHooks.h"
#include "play/boosters/BoosterHooks.h"
#include "play/boosterui/BoosterUIHooks.h"
#include "play/daily/DailyPuzzleWinPopup.h"
#include "play/goals/GoalHooks.h"
#include "play/levels/LevelUpNotifyPopup.h"
#include "play/run/RunServices.h"
#include "shop/AppLovinManager.h"
#include "services/FIAMIntegration.h"
#include "shop/EventPopupManager.h"
#include "shop/GMAImmersiveIntegration.h"
#include "shop/IAPDataManager.h"
#include "shop/IAPManager.h"
#include "shop/OdeeoIntergration.h"
#include "shop/PromotionPopupManager.h"
#include "shop/PurchaseHandler.h"
#include "shop/fiam/FIAMPopupHandler.h"
#include "shop/ui/ShopPresentation.h"

namespace {
// Looks the store manager up without creating one.
IAPManager* ExistingStore() {
    // Null when there is no runtime or it holds no IAPManager; callers treat both as a store that
    // is not running.
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindObjectOfType<IAPManager>() : nullptr;
}

// What the run, its level-up notice and the daily win popup ask of the ads.
void InstallRunAds() {
    RunServices::IsImmersiveAdsDisabled = [] { return GMAImmersiveIntegration::IsDisabled; };
    // Asked again on each call, so a change in the ads state counts without installing the hooks
    // again.
    RunServices::IsDisableAds = [] { return IAPDataManager::IsDisableAds(); };
    RunServices::AudioAdOnGameStarted = [](GameMode mode) {
        if (OdeeoIntergration* audioAds = OdeeoIntergration::Instance()) audioAds->OnGameStarted(mode);
    };
    RunServices::ResumeBannerAd = [] { Darvost::Services::AppLovinManager::ResumeBannerAd(); };
    LevelUpNotifyPopup::IsAdsRemoved = [] { return IAPDataManager::IsDisableAds(); };
    // The notice passes no closed callback and so is not told when the ad ends, unlike the daily
    // win popup below.
    LevelUpNotifyPopup::RequestInterstitial = [] { Darvost::Services::AppLovinManager::ShowInterstitialAd(nullptr); };
    DailyPuzzleWinPopup::IsDisableAds = [] { return IAPDataManager::IsDisableAds(); };
    DailyPuzzleWinPopup::ShowInterstitialAd = [](std::function<void()> onClosed) {
        Darvost::Services::AppLovinManager::ShowInterstitialAd(std::move(onClosed));
    };
    // The popup rules count finished games; a won journey level counts once more for the event popups.
    GoalHooks::OnGameFinished = [](bool won) {
        PromotionPopupManager& promotions = PromotionPopupManager::Instance();
        // Overwritten after each game, so a loss clears it, while both counters below grow on a
        // loss as well.
        promotions.winInLastGame = won;
        ++promotions.gamePlayedCount;
        ++EventPopupManager::Instance().gamePlayedCount;
    };
    GoalHooks::OnJourneyLevelCompleted = [] { ++EventPopupManager::Instance().journeyLevelCompletedCount; };
}
} // namespace

// Boosters bought with a rewarded ad, and the booster popups' bundle offer.
static void InstallBoosterShop() {
    // Takes a success callback only, so the caller cannot learn through this hook that no reward
    // came.
    BoosterHooks::ShowRewardedAd = [](std::function<void()> onSucceeded) {
        Darvost::Services::AppLovinManager::ShowRewardedAd(std::move(onSucceeded));
    };
    BoosterUIHooks::GetProductMetadata = [](const std::string& productId) -> std::optional<sdk::StoreSdk::ProductMetadata> {
        IAPManager* store = IAPManager::Instance();
        // The caller must handle missing metadata, which is also the answer when there is no
        // store.
        return store != nullptr ? store->GetProductMetadata(productId) : std::nullopt;
    };
    BoosterUIHooks::PurchaseItem = [](const Design::ShopItem& item, const std::string& place, const Design::Coupon* coupon,
                                      std::function<void(bool)> onCompleted) {
        PurchaseHandler::PurchaseItem(item, place, coupon, std::move(onCompleted));
    };
}

void ShopSeams::Install() {
    // The functions go by position: each check is followed by its removal, no-ads first and
    // starter pack second.
    LegacyPurchaseFlags::Install({&IAPDataManager::IsNoAdsLegacy, &IAPDataManager::RemoveNoAdsLegacy,
                                  &IAPDataManager::HasBoughtStarterPackLegacy, &IAPDataManager::RemoveStarterPackLegacy});
    // The first function tells whether the store is ready, the second starts the subscription
    // refresh. ExistingStore creates nothing, so asking too early gives false and does not start a
    // store.
    StoreSubscriptionHooks::Install(
        [] {
            IAPManager* store = ExistingStore();
            return store != nullptr && store->IsInitialized();
        },
        [] { PurchaseHandler::CheckUpdateSubscriptions(); });
    SubscriptionRewardHooks::AddItem = &IAPDataManager::AddItem;
    InstallRunAds();
    InstallBoosterShop();
    // Each call makes a new handler, owned through the shared pointer.
    FIAMIntegration::MakePopupHandler = [] { return std::make_shared<FIAMPopupHandler>(); };
    ShopPresentation::Install();
    Design::LiveOpsShopHooks::FetchAdditionalProducts = [](const std::set<sdk::StoreSdk::ProductDefinition>& products,
                                                           Design::LiveOpsShopHooks::FetchFailed onFailed) {
        // No success callback is passed on, so the requester hears of failures only. A missing
        // store is reported as one at once, which keeps the requester from waiting for an answer.
        if (IAPManager* store = ExistingStore()) {
            store->FetchAdditionalProducts(products, nullptr, std::move(onFailed));
            return;
        }
        if (onFailed) onFailed(sdk::StoreSdk::InitializationFailureReason::PurchasingUnavailable, "the store is not running");
    };
}

// A hook set to null here must be tested before it is called, until Install fills it again.
void ShopSeams::Uninstall() {
    FIAMIntegration::MakePopupHandler = nullptr;
    LegacyPurchaseFlags::Reset();
    StoreSubscriptionHooks::Reset();
    SubscriptionRewardHooks::Reset();
    Design::LiveOpsShopHooks::FetchAdditionalProducts = nullptr;
    LevelUpNotifyPopup::IsAdsRemoved = nullptr;
    LevelUpNotifyPopup::RequestInterstitial = nullptr;
    DailyPuzzleWinPopup::ResetHooks();
    GoalHooks::OnGameFinished = nullptr;
    GoalHooks::OnJourneyLevelCompleted = nullptr;
    BoosterHooks::ShowRewardedAd = nullptr;
    BoosterUIHooks::GetProductMetadata = nullptr;
    BoosterUIHooks::PurchaseItem = nullptr;
    ShopPresentation::Uninstall();
}
