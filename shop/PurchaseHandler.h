#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/design/Coupon.h"
#include "foundation/design/ShopItem.h"
#include "sdk/store/StoreSdk.h"

#include <functional>
#include <string>
#include <string_view>

// The purchase flows of shop items: ask the store with the wait overlay shown,
// report the purchase (attribution, analytics, LiveOps), grant the contents
// and tell the player and the game. Also the refresh of the player's
// subscriptions from the store.
class PurchaseHandler {
public:
    enum class SubscriptionRenewType { Weekly = 0, Monthly = 1 };

    // The LiveOps payment event (product id, store price, ISO currency); the
    // LiveOps integration installs it at start-up.
    static inline engine::HookSlot<void(const std::string& productId, double amount, const std::string& currency)>
        LiveOpsPaymentEvent{"PurchaseHandler::LiveOpsPaymentEvent", "liveops"};

    // `coupon` may be null; `onCompleted` (may be empty) gets true after the grant, false on failure.
    static void PurchaseItem(const Design::ShopItem& shopItem, const std::string& purchasePlace,
                             const Design::Coupon* coupon, std::function<void(bool)> onCompleted);
    static void CheckUpdateSubscriptions();

    // A consumable or non-consumable purchase the store delivers with nobody
    // waiting for it, typically one an earlier launch ended before granting or
    // before confirming: grants the real-money shop item sold under the product
    // (a discount product also uses up its coupon) and saves, once per store
    // transaction. A grant already in the saved record is not made again. False
    // when no shop item is sold under the product; nothing is granted then.
    static bool GrantUnclaimedPurchase(const sdk::StoreSdk::Product& product);

    // Reports of a purchase made outside the shop.
    static void LogPurchaseIap(const std::string& productId, const sdk::StoreSdk::Product& product,
                               const std::string& purchaseAdjustTokenId);
    // Reports of a shop-item purchase.
    static void LogPurchaseIap(const sdk::StoreSdk::Product& product, const Design::ShopItem& shopItem,
                               const std::string& purchasePlace, const Design::Coupon* coupon);

    // The attribution event id of a shop item's purchase; empty for items outside the table.
    static std::string PurchaseEventId(std::string_view shopItemId, bool withCoupon);
    // The store product bought for the item and coupon.
    static std::string ProductIdFor(const Design::ShopItem& shopItem, const Design::Coupon* coupon);

private:
    // Saved before each grant: the transaction, the item and its bought count
    // before the grant, so a later delivery of the same transaction can tell
    // from the saved record whether the grant reached it.
    static void NoteGrant(const std::string& transactionId, const std::string& shopItemId, const Design::Coupon* coupon);
    static void ReportFirstPurchase();
    static void ReportPayment(const std::string& productId, const sdk::StoreSdk::Product& product);
};
