#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/design/Coupon.h"
#include "foundation/design/ShopItem.h"
#include "sdk/store/StoreSdk.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// What the booster popups need of the store, the purchase flow, the shop
// screen and analytics, which live above play. Each is a replaceable function
// installed at start-up; an empty one answers the safe default, so the popups
// work headless.
class BoosterUIHooks {
public:
    // A missing value (no goal tracker) is sent as none.
    using AnalyticsValue = std::variant<std::monostate, int, std::string>;
    // In the order they are sent.
    using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

    // The store's metadata of a product. Empty: the store knows no product.
    static inline engine::HookSlot<std::optional<sdk::StoreSdk::ProductMetadata>(const std::string& productId)>
        GetProductMetadata{"BoosterUIHooks::GetProductMetadata", "shop"};
    // Buys a shop item with an optional coupon; `onCompleted(true)` after the grant.
    // Empty: an error line and `onCompleted(false)`.
    static inline engine::HookSlot<void(const Design::ShopItem& shopItem, const std::string& purchasePlace,
                                        const Design::Coupon* coupon, std::function<void(bool)> onCompleted)>
        PurchaseItem{"BoosterUIHooks::PurchaseItem", "shop"};
    // Opens the shop screen over everything, scrolled to the item; `onHide` runs once when it closes.
    // Empty: there is no shop to open, so `onHide` runs at once.
    static inline engine::HookSlot<void(const std::string& focusItemId, std::function<void()> onHide)> ShowShop{
        "BoosterUIHooks::ShowShop", "shop"};
    static inline engine::HookSlot<void(const std::string& eventName, const AnalyticsParameters& parameters)> LogEvent{
        "BoosterUIHooks::LogEvent", "services"};
    // "iap_tap" with the shop item's id and the player's journey level.
    static inline engine::HookSlot<void(const std::string& iapName, int currentLevelId)> OnTapBuyIap{
        "BoosterUIHooks::OnTapBuyIap", "services"};

    static void Reset();

    static std::optional<sdk::StoreSdk::ProductMetadata> CallGetProductMetadata(const std::string& productId);
    static void CallPurchaseItem(const Design::ShopItem& shopItem, const std::string& purchasePlace,
                                 const Design::Coupon* coupon, std::function<void(bool)> onCompleted);
    static void CallShowShop(const std::string& focusItemId, std::function<void()> onHide);
    static void CallLogEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    static void CallOnTapBuyIap(const std::string& iapName, int currentLevelId);
};
