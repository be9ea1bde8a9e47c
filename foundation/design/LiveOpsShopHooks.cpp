/*
 * Forwards the design data's requests to whichever LiveOps and store functions are installed, with
 * a fallback for an empty slot.
 */
#include "foundation/design/LiveOpsShopHooks.h"

#include "engine/core/Log.h"

namespace Design {

// Empties both slots, so later calls take the fallbacks below.
void LiveOpsShopHooks::Reset() {
    FindShopItemsSetting = nullptr;
    FetchAdditionalProducts = nullptr;
}

std::optional<LiveOpsShopHooks::ShopItemsSetting> LiveOpsShopHooks::CallFindShopItemsSetting() {
    if (FindShopItemsSetting) return FindShopItemsSetting();
    return std::nullopt;
}

void LiveOpsShopHooks::CallFetchAdditionalProducts(const std::set<sdk::StoreSdk::ProductDefinition>& products,
                                                   FetchFailed onFailed) {
    if (FetchAdditionalProducts) return FetchAdditionalProducts(products, std::move(onFailed));
    // Only logged: onFailed is not called when no store is installed.
    engine::Log::Error("[DesignData] ApplyKinoaFeatureSettings: no store takes the " + std::to_string(products.size()) +
                       " LiveOps products");
}

} // namespace Design
