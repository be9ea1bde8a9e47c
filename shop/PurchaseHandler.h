#pragma once

#include "engine/core/HookSlot.h"
#include "foundation/design/Coupon.h"
#include "foundation/design/ShopItem.h"
#include "foundation/design/Subscription.h"
#include "sdk/store/StoreSdk.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The purchase flows of shop items and subscriptions: ask the store with the
// wait overlay shown, report the purchase (attribution, analytics, LiveOps),
// grant the contents, and tell the player and the game once the grant is on
// disk. A grant whose save fails is shown as such and left unconfirmed in the
// store, which delivers it again on the next launch; the grant notes make sure
// it is granted only once. Also the refresh of the player's subscriptions from
// the store and the claiming of coupons.
class PurchaseHandler {
public:
    enum class SubscriptionRenewType { Weekly = 0, Monthly = 1 };

    // What the player is told. Quoted texts of the flows, kept exact; the
    // screens translate them.
    static constexpr const char* PurchaseSuccessful = "Purchase successful!";
    static constexpr const char* SubscriptionActivated = "Subscription activated!";
    static constexpr const char* SubscriptionRewardsAdded = "Subscription rewards has been added!";
    static constexpr const char* PurchaseFailedPrefix = "Purchase IAP failed with reason: ";
    static constexpr const char* PurchaseNotSaved =
        "Your purchase could not be saved. It will be delivered again the next time you start the game.";

    // The LiveOps payment event (product id, store price, ISO currency); the
    // LiveOps integration installs it at start-up.
    static inline engine::HookSlot<void(const std::string& productId, double amount, const std::string& currency)>
        LiveOpsPaymentEvent{"PurchaseHandler::LiveOpsPaymentEvent", "liveops"};

    // `coupon` may be null; `onCompleted` (may be empty) gets true once the
    // grant is saved, false on failure (a store refusal, or a save that failed).
    static void PurchaseItem(const Design::ShopItem& shopItem, const std::string& purchasePlace,
                             const Design::Coupon* coupon, std::function<void(bool)> onCompleted);
    // The weekly or monthly product of a subscription; the same answers.
    static void PurchaseSubscription(const Design::Subscription& subscription, SubscriptionRenewType renewType,
                                     const std::string& purchasePlace, std::function<void(bool)> onCompleted);
    static void CheckUpdateSubscriptions();
    // Gives the player a coupon and saves; a shop coupon also refreshes the
    // home shop button and opens the shop.
    static void ClaimCoupon(const Design::Coupon& coupon);

    // A consumable or non-consumable purchase the store delivers with nobody
    // waiting for it, typically one an earlier launch ended before granting or
    // before confirming, or an answer that came after its request was given
    // up: grants the real-money shop item sold under the product (a discount
    // product also uses up its coupon), the starter pack, or the rewards noted
    // for an event's or a campaign's product, and saves, once per store transaction. A grant already in the record is not made again.
    // `settle` (called once) hears whether the store may confirm it: true once
    // the grant is saved, or when nothing is sold under the product (nothing
    // is granted then); false when the save failed.
    static void GrantUnclaimedPurchase(const sdk::StoreSdk::Product& product, std::function<void(bool)> settle);

    // Notes a starter-pack grant of a store transaction before it is made, so
    // a later delivery of the same transaction is not granted twice. False when
    // the note could not be kept: then nothing may be granted.
    static bool NoteStarterPackGrant(const std::string& transactionId);

    // A product bought for a set of rewards (a LiveOps event's, a campaign's),
    // around the store's request. Its rewards are noted on disk before the
    // store is asked (false when the note could not be kept: then nothing may
    // be bought), so a purchase the store delivers with nobody waiting for it,
    // after a launch that ended before the grant or whose save failed, is
    // granted from the note. The purchase is counted under `countedAs`, or
    // under its product when that is empty.
    static bool NoteEventPurchase(const std::string& productId, const std::vector<Design::Item>& rewards,
                                  const std::string& countedAs = "");
    // The request ended without a purchase: its note goes.
    static void ForgetEventPurchase(const std::string& productId);
    // Grants the delivered product's rewards and saves, once per store
    // transaction; `settle` as GrantUnclaimedPurchase's. False when nothing was
    // granted because the transaction's note could not be kept (settle heard false).
    static bool GrantEventPurchase(const sdk::StoreSdk::Product& product, const std::vector<Design::Item>& rewards,
                                   std::function<void(bool)> settle, const std::string& countedAs = "");

    // Reports of a purchase made outside the shop.
    static void LogPurchaseIap(const std::string& productId, const sdk::StoreSdk::Product& product,
                               const std::string& purchaseAdjustTokenId);
    // Reports of a shop-item purchase.
    static void LogPurchaseIap(const sdk::StoreSdk::Product& product, const Design::ShopItem& shopItem,
                               const std::string& purchasePlace, const Design::Coupon* coupon);
    // Reports of a subscription purchase; without a report the purchase date is trusted now.
    static void LogPurchaseSubscription(const std::string& productId, const sdk::StoreSdk::Product& product,
                                        const std::optional<sdk::StoreSdk::SubscriptionInfo>& report,
                                        const Design::Subscription& subscription, SubscriptionRenewType renewType,
                                        const std::string& purchasePlace);
    // The store product of the renew type.
    static std::string ProductIdFor(const Design::Subscription& subscription, SubscriptionRenewType renewType);

    // The attribution event id of a shop item's purchase; empty for items outside the table.
    static std::string PurchaseEventId(std::string_view shopItemId, bool withCoupon);
    // The store product bought for the item and coupon.
    static std::string ProductIdFor(const Design::ShopItem& shopItem, const Design::Coupon* coupon);

private:
    // Saved before each grant: the transaction, the item and its bought count
    // before the grant, so a later delivery of the same transaction can tell
    // from the saved record whether the grant reached it. False when the note
    // could not be saved: then nothing may be granted, since a later save of
    // the record could not be told from a grant that never reached it.
    static bool NoteGrant(const std::string& transactionId, const std::string& shopItemId, const Design::Coupon* coupon);
    static void ReportFirstPurchase();
    static void ReportPayment(const std::string& productId, const sdk::StoreSdk::Product& product);
};
