#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/design/RemoteShopItem.h"
#include "sdk/store/StoreSdk.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Design {

// What building the LiveOps shop needs from the LiveOps and store code above
// the design data. Installed at start-up; until then there is no LiveOps
// setting and products cannot be registered (logged).
class LiveOpsShopHooks {
public:
    struct ShopEntry {
        // As the LiveOps entry builds it.
        RemoteShopItem Item;
        std::string ProductId;
        std::string DiscountProductId;
    };
    struct ShopItemsSetting {
        bool StatusOk = false;
        // Entries of every kind in the setting's data.
        size_t DataCount = 0;
        // Its shop entries, in order.
        std::vector<ShopEntry> ShopEntries;
    };
    using FetchFailed = std::function<void(sdk::StoreSdk::InitializationFailureReason, const std::string& message)>;

    // The first local LiveOps feature setting keyed "shop_items"; nothing when there is none.
    static inline engine::HookSlot<std::optional<ShopItemsSetting>()> FindShopItemsSetting{
        "LiveOpsShopHooks::FindShopItemsSetting", "liveops"};
    // Asks the store to register products that arrived after it started.
    static inline engine::HookSlot<void(const std::set<sdk::StoreSdk::ProductDefinition>&, FetchFailed onFailed)>
        FetchAdditionalProducts{"LiveOpsShopHooks::FetchAdditionalProducts", "shop"};

    static void Reset();

    static std::optional<ShopItemsSetting> CallFindShopItemsSetting();
    static void CallFetchAdditionalProducts(const std::set<sdk::StoreSdk::ProductDefinition>& products, FetchFailed onFailed);
};

} // namespace Design
