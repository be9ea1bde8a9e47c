#include "shop/ShopSeams.h"

#include "engine/scene/Runtime.h"
#include "foundation/time/StoreSubscriptionHooks.h"
#include "foundation/userdata/LegacyPurchaseFlags.h"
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
}

void ShopSeams::Uninstall() {
    LegacyPurchaseFlags::Reset();
    StoreSubscriptionHooks::Reset();
}
