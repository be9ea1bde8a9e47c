#include "shop/ShopSeams.h"

#include "engine/scene/Runtime.h"
#include "foundation/design/LiveOpsShopHooks.h"
#include "foundation/time/StoreSubscriptionHooks.h"
#include "foundation/userdata/LegacyPurchaseFlags.h"
#include "foundation/userdata/SubscriptionRewardHooks.h"
#include "shop/IAPDataManager.h"
#include "shop/IAPManager.h"
#include "shop/PurchaseHandler.h"

namespace {
// Looks the store manager up without creating one.
IAPManager* ExistingStore() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindObjectOfType<IAPManager>() : nullptr;
}
} // namespace

void ShopSeams::Install() {
    LegacyPurchaseFlags::Install({&IAPDataManager::IsNoAdsLegacy, &IAPDataManager::RemoveNoAdsLegacy,
                                  &IAPDataManager::HasBoughtStarterPackLegacy, &IAPDataManager::RemoveStarterPackLegacy});
    StoreSubscriptionHooks::Install(
        [] {
            IAPManager* store = ExistingStore();
            return store != nullptr && store->IsInitialized();
        },
        [] { PurchaseHandler::CheckUpdateSubscriptions(); });
    SubscriptionRewardHooks::AddItem = &IAPDataManager::AddItem;
    Design::LiveOpsShopHooks::FetchAdditionalProducts = [](const std::set<sdk::StoreSdk::ProductDefinition>& products,
                                                           Design::LiveOpsShopHooks::FetchFailed onFailed) {
        if (IAPManager* store = ExistingStore()) {
            store->FetchAdditionalProducts(products, nullptr, std::move(onFailed));
            return;
        }
        if (onFailed) onFailed(sdk::StoreSdk::InitializationFailureReason::PurchasingUnavailable, "the store is not running");
    };
}

void ShopSeams::Uninstall() {
    LegacyPurchaseFlags::Reset();
    StoreSubscriptionHooks::Reset();
    SubscriptionRewardHooks::Reset();
    Design::LiveOpsShopHooks::FetchAdditionalProducts = nullptr;
}
