/*
 * Takes a purchase from the request through the store's answer to a saved grant. Before a shop
 * item or event product is granted, a note with the transaction and the bought count so far goes
 * into the preferences; the grant then raises that count in the player record, and the store is
 * told through settle how the save went. If the store delivers the transaction again,
 * GrantUnclaimedPurchase compares the two counts to see whether a grant is still due.
 * Subscriptions use no notes: CheckUpdateSubscriptions checks them against the store's receipts
 * instead.
 */
#include "shop/PurchaseHandler.h"

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "foundation/utils/EnumText.h"
#include "foundation/utils/RemoteNumbers.h"
#include "services/AdjustEventId.h"
#include "services/AdjustManager.h"
#include "services/AdjustTokens.h"
#include "services/AnalyticController.h"
#include "services/FirebaseManager.h"
#include "services/PlayerRecordOperations.h"
#include "shop/AppLovinManager.h"
#include "shop/IAPDataManager.h"
#include "shop/IAPManager.h"
#include "shop/PurchaseFeedback.h"
#include "shop/ui/UIShop.h"

#include <nlohmann/json.hpp>

#include <any>
#include <array>
#include <limits>
#include <optional>
#include <vector>

using Darvost::Services::AppLovinManager;

namespace {
// One row of event names for a shop item. LogPurchaseIap picks WithCoupon for any coupon, not only
// for one that changes the price.
struct EventIds {
    std::string_view ShopItemId;
    std::string_view Plain;
    std::string_view WithCoupon;
};
// The array size must follow the number of rows: too many rows do not compile, while too few leave
// blank rows at the end that would match an empty item id.
constexpr std::array<EventIds, 10> Table{{
    {"no_ads", "no_ads_IAP", "no_ads_discount_IAP"},
    {"rewards_master", "rewards_master_IAP", "rewards_master_discount_IAP"},
    {"score_madness", "score_madness_IAP", "score_madness_discount_IAP"},
    {"hammer", "hammer_bundle_IAP", "hammer_bundle_discount_IAP"},
    {"high_roller", "high_roller_IAP", "high_roller_discount_IAP"},
    {"rotate_bundle", "rotate_bundle_IAP", "rotate_bundle_discount_IAP"},
    {"small_skip_bundle", "skip_ad_bundle_small_IAP", "skip_ad_bundle_small_discount_IAP"},
    {"big_skip_bundle", "skip_ad_bundle_big_IAP", "skip_ad_bundle_big_discount_IAP"},
    {"huge_skip_bundle", "skip_ad_bundle_huge_IAP", "skip_ad_bundle_huge_discount_IAP"},
    {"jump_levels_IAP", "jump_levels_IAP", "jump_levels_IAP"},
}};

void Crumb(const std::string& message) { FirebaseManager::LogCrashlytics(message); }

// Ends the block on app-open ads that PurchaseItem and PurchaseSubscription set before asking the
// store. For a player without ads the block simply stays.
void AllowAppOpenUnlessAdsDisabled() {
    if (!IAPDataManager::IsDisableAds()) AppLovinManager::AllowAppOpenAd(true);
}

// The preference that holds the grant notes of store transactions.
constexpr const char* GrantNotesKey = "PurchaseGrants";
// A store delivers an unconfirmed purchase again only until it is confirmed,
// which follows its grant at once; the latest few notes are plenty.
constexpr size_t KeptGrantNotes = 32;

// A shop item's grant names the item; a product bought for a set of rewards
// (a LiveOps event's, a campaign's) names the product, carries its rewards and
// the counter the purchase is counted under, since what sold it may be gone by
// the next launch. Such a note without a transaction is written before the
// store is asked.
struct GrantNote {
    // Empty only in an event note written before the store was asked; ReadGrantNotes drops a shop
    // item's note without it.
    std::string TransactionId;
    // Empty marks the note as one for an event or campaign product.
    std::string ShopItemId;
    // The bought count just before the grant. A higher count in the record later shows that the
    // grant got there.
    int32_t TimesBefore = 0;
    // The coupon used for the purchase, kept so that a later delivery grants the item with the
    // same coupon.
    std::optional<Design::Coupon> Coupon;
    std::string ProductId;
    std::vector<Design::Item> Rewards;
    // Empty when the purchase is counted under its product.
    std::string CountedAs;

    // This decides which fields are written and read back, and which counter in the record the
    // note is compared with.
    bool IsEvent() const { return ShopItemId.empty(); }
    const std::string& Counter() const { return CountedAs.empty() ? ProductId : CountedAs; }
};

// Drops an unreadable line and keeps the others. If nothing is left, ReadGrantNotes discards the
// whole note, since it could no longer grant anything.
std::vector<Design::Item> ReadNotedRewards(const nlohmann::json& entry) {
    std::vector<Design::Item> rewards;
    auto list = entry.find("Rewards");
    if (list == entry.end() || !list->is_array()) return rewards;
    for (const auto& line : *list) {
        if (!line.is_object() || !line.contains("Id") || !line["Id"].is_string() || !line.contains("Amount")) continue;
        Design::Item item;
        if (!EnumText::TryParse(line["Id"].get<std::string>(), item.Id)) continue;
        std::optional<int32_t> amount = RemoteNumbers::RewardAmount(line["Amount"], "a purchase note");
        if (!amount) continue;
        item.Amount = *amount;
        rewards.push_back(item);
    }
    return rewards;
}

// Anything that is not a JSON array gives an empty list, and a bad entry is skipped without losing
// its neighbours.
std::vector<GrantNote> ReadGrantNotes() {
    std::vector<GrantNote> notes;
    auto json = engine::ReadBoundedJsonValue(engine::Preferences::Instance().GetString(GrantNotesKey));
    if (!json.is_array()) return notes;
    for (const auto& entry : json) {
        if (!entry.is_object()) continue;
        // A missing key and a value that is not text both read as empty, which the checks below
        // treat as absent.
        auto text = [&entry](const char* key) {
            auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        GrantNote note;
        note.TransactionId = text("TransactionId");
        note.ShopItemId = text("ShopItemId");
        if (note.IsEvent()) {
            note.ProductId = text("ProductId");
            note.Rewards = ReadNotedRewards(entry);
            note.CountedAs = text("CountedAs");
            if (note.ProductId.empty() || note.Rewards.empty()) continue;
        }
        // The notes live in a file the player can edit: numbers are taken only whole and in range.
        auto times = entry.find("TimesBefore");
        // A missing, negative or fractional count gives no value, and the note is dropped below:
        // without the count it could not tell whether its grant was made.
        std::optional<int32_t> timesBefore =
            times != entry.end() ? RemoteNumbers::ToInt32(*times, 0, std::numeric_limits<int32_t>::max()) : std::nullopt;
        // Only an event note may lack a transaction, because only event products get a note before
        // the store is asked.
        if ((note.TransactionId.empty() && !note.IsEvent()) || !timesBefore) continue;
        note.TimesBefore = *timesBefore;
        // The coupon is rebuilt from its id, type and value, the three fields WriteGrantNotes
        // stores. An unreadable type or value leaves that field at its default.
        if (std::string couponId = text("CouponId"); !couponId.empty()) {
            Design::Coupon coupon;
            coupon.Id = couponId;
            if (auto type = entry.find("CouponType"); type != entry.end())
                if (std::optional<int32_t> kind = RemoteNumbers::ToInt32(*type)) coupon.Type = static_cast<Design::CouponType>(*kind);
            if (auto value = entry.find("CouponValue"); value != entry.end())
                if (std::optional<double> fraction = RemoteNumbers::ToFinite(*value, 0, 1000)) coupon.CouponValue = static_cast<float>(*fraction);
            note.Coupon = coupon;
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

// Keeps the latest notes and puts them on disk before any grant they guard, so
// a redelivery after a kill finds them: a small file written once per
// purchase, while the purchase overlay waits. False when they are not on disk.
bool WriteGrantNotes(std::vector<GrantNote> notes) {
    // New notes are appended, so the oldest stand at the front: with 33 notes the first one goes.
    if (notes.size() > KeptGrantNotes) notes.erase(notes.begin(), notes.end() - KeptGrantNotes);
    nlohmann::json json = nlohmann::json::array();
    for (const GrantNote& note : notes) {
        nlohmann::json entry{{"TransactionId", note.TransactionId}, {"TimesBefore", note.TimesBefore}};
        // The keys must stay in step with ReadGrantNotes. An event note gets no ShopItemId, and it
        // is this absence that makes it an event note when read back.
        if (note.IsEvent()) {
            entry["ProductId"] = note.ProductId;
            nlohmann::json rewards = nlohmann::json::array();
            for (const Design::Item& item : note.Rewards)
                rewards.push_back({{"Id", EnumText::Name(item.Id)}, {"Amount", item.Amount}});
            entry["Rewards"] = std::move(rewards);
            if (!note.CountedAs.empty()) entry["CountedAs"] = note.CountedAs;
        } else {
            entry["ShopItemId"] = note.ShopItemId;
        }
        if (note.Coupon) {
            entry["CouponId"] = note.Coupon->Id;
            entry["CouponType"] = static_cast<int32_t>(note.Coupon->Type);
            entry["CouponValue"] = note.Coupon->CouponValue;
        }
        json.push_back(std::move(entry));
    }
    auto& prefs = engine::Preferences::Instance();
    prefs.SetString(GrantNotesKey, json.dump());
    // The result matters to the callers that grant: they grant nothing when the note did not reach
    // the disk.
    return prefs.SaveNow();
}

// The event note written before the store was asked for the product.
bool IsEventRequestNote(const GrantNote& note, const std::string& productId) {
    // The empty transaction is what sets it apart: notes of finished transactions for the same
    // product must stay, as they guard against a second grant.
    return note.IsEvent() && note.TransactionId.empty() && note.ProductId == productId;
}

// The real-money shop items the store sells, LiveOps items first as the shop lists them.
template <class Visit>
void ForEachStoreItem(Design::DesignData& design, Visit visit) {
    // The pointers lead into the design data, so a visitor must not keep them beyond the life of
    // that data; GrantUnclaimedPurchase copies the item it finds.
    std::vector<const Design::ShopItem*> items;
    if (design.RemoteShopData)
        for (const auto& item : design.RemoteShopData->Items) items.push_back(&item);
    for (const Design::ShopItemData* data : {design.ShopItemData.get(), design.EventPopupShopItemData.get()})
        if (data != nullptr)
            for (const auto& item : data->Items) items.push_back(&item);
    // Items with another kind of price are passed over, and the walk ends as soon as the visitor
    // returns true, so the first match in list order wins.
    for (const Design::ShopItem* item : items)
        if (item->Price.Id == Design::PriceId::IAP && visit(*item)) return;
}
} // namespace

// Gives an empty string for an item that is not in the table.
std::string PurchaseHandler::PurchaseEventId(std::string_view shopItemId, bool withCoupon) {
    for (const auto& row : Table)
        if (row.ShopItemId == shopItemId) return std::string(withCoupon ? row.WithCoupon : row.Plain);
    return {};
}

// Only a discount coupon can change the product. If the item has no discount product for that
// coupon, the regular product is bought.
std::string PurchaseHandler::ProductIdFor(const Design::ShopItem& shopItem, const Design::Coupon* coupon) {
    if (coupon != nullptr && coupon->Type == Design::CouponType::DiscountPrice) {
        std::string discount = shopItem.GetDiscountProductId(coupon->Id);
        if (!discount.empty()) return discount;
    }
    return shopItem.AndroidProductId;
}

// Buys one real-money shop item. The outcome arrives in callbacks, possibly after this method has
// returned, so they capture copies of all they need. Each outcome takes down the wait overlay,
// lifts the ad block where ads are allowed, shows a notice and reports to onCompleted if it is
// set.
void PurchaseHandler::PurchaseItem(const Design::ShopItem& shopItem, const std::string& purchasePlace,
                                   const Design::Coupon* coupon, std::function<void(bool)> onCompleted) {
    Crumb("start_purchase_item: " + shopItem.Id);
    if (shopItem.Price.Id != Design::PriceId::IAP) {
        engine::Log::Error("No implementation for PriceId: " + EnumText::Name(shopItem.Price.Id));
        if (onCompleted) onCompleted(false);
        Crumb("failed_purchase_item_no_implement: " + shopItem.Id);
        return;
    }
    // Placed after the price check, so the early return above has no ad block or overlay to undo.
    AppLovinManager::AllowAppOpenAd(false);
    const std::string productId = ProductIdFor(shopItem, coupon);
    // The request's state lives in its callbacks; the design data may change meanwhile.
    Design::ShopItem item = shopItem;
    // The coupon comes as a pointer the caller owns, so its value is copied for the callbacks.
    std::optional<Design::Coupon> usedCoupon = coupon ? std::optional<Design::Coupon>(*coupon) : std::nullopt;
    // Used both for a missing store and as the store's failure callback, so the two leave the
    // screen in the same state.
    auto failed = [itemId = item.Id, onCompleted](const std::string& reason) {
        engine::Log::Error(PurchaseFailedPrefix + reason);
        PurchaseFeedback::EndWait();
        AllowAppOpenUnlessAdsDisabled();
        PurchaseFeedback::Notice(PurchaseFailedPrefix + reason);
        if (onCompleted) onCompleted(false);
        Crumb("failed_purchase_item: " + itemId);
    };
    PurchaseFeedback::Wait();
    IAPManager* store = IAPManager::Instance();
    if (store == nullptr) {
        failed(IAPManager::NotReady);
        return;
    }
    store->PurchaseProductUntilGranted(
        productId,
        [item, purchasePlace, usedCoupon, onCompleted](const sdk::StoreSdk::Product& product, IAPManager::Settle settle) {
            // Points at the copy held by this callback and is good only while the callback runs;
            // the save callback below captures its own copy.
            const Design::Coupon* couponUsed = usedCoupon ? &*usedCoupon : nullptr;
            // Has to come before the grant, because ReportFirstPurchase asks whether the player
            // has bought anything yet.
            LogPurchaseIap(product, item, purchasePlace, couponUsed);
            AllowAppOpenUnlessAdsDisabled();
            // settle(false) leaves the transaction unconfirmed, so the store can deliver it again
            // and GrantUnclaimedPurchase can finish it.
            auto notSaved = [itemId = item.Id, onCompleted, settle] {
                PurchaseFeedback::EndWait();
                PurchaseFeedback::Notice(PurchaseNotSaved);
                settle(false);
                if (onCompleted) onCompleted(false);
                Crumb("failed_purchase_item_not_saved: " + itemId);
            };
            // The note must be on disk before the item is granted. With a grant but no note, a
            // second delivery would have no count to compare and would grant the item again.
            if (!NoteGrant(product.TransactionId, item.Id, couponUsed)) {
                notSaved();
                return;
            }
            IAPDataManager::OnBuyShopItemSuccessful(item, couponUsed, [item, usedCoupon, onCompleted, settle, notSaved](bool written) {
                // The overlay stays until the grant is on disk; only then is the purchase a success.
                if (!written) {
                    notSaved();
                    return;
                }
                PurchaseFeedback::EndWait();
                PurchaseFeedback::Notice(PurchaseSuccessful);
                // A purchase with a coupon can change the badge on the shop button, so the button
                // is refreshed.
                if (usedCoupon) PurchaseFeedback::ShopButtonChanged();
                if (Broadcaster* bus = Broadcaster::Instance()) bus->DispatchEvent("ON_ITEM_PURCHASED", std::any(item));
                if (onCompleted) onCompleted(true);
                Crumb("complete_purchase_item: " + item.Id);
                // The store gets its confirmation only after the save succeeded, since a confirmed
                // purchase is not delivered again.
                settle(true);
            });
        },
        failed);
}

// Any renewal type other than monthly gets the weekly product.
std::string PurchaseHandler::ProductIdFor(const Design::Subscription& subscription, SubscriptionRenewType renewType) {
    return renewType == SubscriptionRenewType::Monthly ? subscription.MonthlyProductId.AndroidId
                                                       : subscription.WeeklyProductId.AndroidId;
}

// Follows the same course as PurchaseItem but writes no grant note and has nothing to settle: a
// subscription can be read from the store again later, which is what CheckUpdateSubscriptions
// does.
void PurchaseHandler::PurchaseSubscription(const Design::Subscription& subscription, SubscriptionRenewType renewType,
                                           const std::string& purchasePlace, std::function<void(bool)> onCompleted) {
    Crumb("start_purchase_subscription: " + subscription.Id);
    const std::string productId = ProductIdFor(subscription, renewType);
    AppLovinManager::AllowAppOpenAd(false);
    PurchaseFeedback::Wait();
    auto failed = [subscriptionId = subscription.Id, onCompleted](const std::string& reason) {
        PurchaseFeedback::EndWait();
        AllowAppOpenUnlessAdsDisabled();
        if (onCompleted) onCompleted(false);
        engine::Log::Info(PurchaseFailedPrefix + reason);
        PurchaseFeedback::Notice(PurchaseFailedPrefix + reason);
        Crumb("failed_purchase_subscription: " + subscriptionId);
    };
    IAPManager* store = IAPManager::Instance();
    if (store == nullptr) {
        failed(IAPManager::NotReady);
        return;
    }
    store->PurchaseProduct(
        productId,
        [subscription, renewType, productId, purchasePlace, onCompleted](const sdk::StoreSdk::Product& product) {
            AllowAppOpenUnlessAdsDisabled();
            IAPManager* manager = IAPManager::Instance();
            // May be empty, when there is no store manager or it has no details for the product.
            // The reporting below then uses the current time as the purchase date.
            const std::optional<sdk::StoreSdk::SubscriptionInfo> report =
                manager != nullptr ? manager->GetSubscriptionInfo(productId) : std::nullopt;
            // Comes before the subscription is recorded, for the first-purchase check.
            LogPurchaseSubscription(productId, product, report, subscription, renewType, purchasePlace);
            // The store holds the subscription already; a save that fails only loses what its refresh restores.
            IAPDataManager::OnBuySubscriptionSuccessful(subscription, product, report, [subscription, onCompleted](bool written) {
                PurchaseFeedback::EndWait();
                PurchaseFeedback::Notice(written ? SubscriptionActivated : PurchaseNotSaved);
                if (!written) {
                    if (onCompleted) onCompleted(false);
                    Crumb("failed_purchase_subscription_not_saved: " + subscription.Id);
                    return;
                }
                if (Broadcaster* bus = Broadcaster::Instance())
                    bus->DispatchEvent("ON_ITEM_PURCHASED", std::any(subscription));
                if (onCompleted) onCompleted(true);
                Crumb("complete_purchase_subscription: " + subscription.Id);
            });
        },
        failed);
}

// The claimed count raised here is what makes CheckAndShowClaimCouponPopup pass over this coupon
// from now on.
void PurchaseHandler::ClaimCoupon(const Design::Coupon& coupon) {
    auto& record = TilvaroUserData::Instance();
    record.AddCoupon(coupon.Id, coupon.PlaceApply);
    record.TrackingData.IncreaseCouponClaimedTimes(coupon.Id, 1);
    record.Save();
    // The coupon is saved by this point whatever its place; only one meant for the shop also
    // refreshes the button and opens the shop.
    if (coupon.PlaceApply != Design::PlaceId::Shop) return;
    PurchaseFeedback::ShopButtonChanged();
    UIShop::Open();
}

// Files the pack under its name in place of a shop item id. GrantUnclaimedPurchase looks for the
// same name to recognise the pack in a note.
bool PurchaseHandler::NoteStarterPackGrant(const std::string& transactionId) {
    return NoteGrant(transactionId, IAPDataManager::StarterPack.Name, nullptr);
}

bool PurchaseHandler::NoteGrant(const std::string& transactionId, const std::string& shopItemId,
                                const Design::Coupon* coupon) {
    // Without a transaction id a later delivery could not be matched to a note, so none is written
    // and the grant may go ahead.
    if (transactionId.empty()) return true;
    std::vector<GrantNote> notes = ReadGrantNotes();
    // Keeps one note per transaction. The new note takes the present count, so it must not be
    // rewritten after the grant was made: GrantUnclaimedPurchase compares the counts before it
    // comes here.
    std::erase_if(notes, [&transactionId](const GrantNote& note) { return note.TransactionId == transactionId; });
    // Taken before the grant: with 2 purchases so far the note holds 2, the grant makes the record
    // 3, and a second delivery sees 3 > 2 and grants nothing.
    const int32_t times = TilvaroUserData::Instance().TrackingData.GetShopItemBoughtTimes(shopItemId);
    // The values are given by position and must follow the field order of GrantNote.
    notes.push_back(
        {transactionId, shopItemId, times, coupon ? std::optional<Design::Coupon>(*coupon) : std::nullopt, "", {}});
    if (WriteGrantNotes(std::move(notes))) return true;
    engine::Log::Warning("[PurchaseHandler] NoteGrant: the note of " + transactionId + " is not saved");
    return false;
}

// Call this before asking the store for the product, so that the rewards are still known if the
// answer comes in a later launch. An earlier request note for the product is replaced, and false
// means the new one is not on disk.
bool PurchaseHandler::NoteEventPurchase(const std::string& productId, const std::vector<Design::Item>& rewards,
                                        const std::string& countedAs) {
    std::vector<GrantNote> notes = ReadGrantNotes();
    std::erase_if(notes, [&productId](const GrantNote& note) { return IsEventRequestNote(note, productId); });
    GrantNote note{"", "", 0, std::nullopt, productId, rewards, countedAs};
    // Set after the note is built because Counter() chooses between countedAs and the product id.
    note.TimesBefore = TilvaroUserData::Instance().TrackingData.GetOthersIapBoughtTimes(note.Counter());
    notes.push_back(std::move(note));
    if (WriteGrantNotes(std::move(notes))) return true;
    engine::Log::Warning("[PurchaseHandler] NoteEventPurchase: the note of " + productId + " is not saved");
    return false;
}

// Removes only the note of the open request; notes that already carry a transaction stay. When
// there is none, the preferences are not written.
void PurchaseHandler::ForgetEventPurchase(const std::string& productId) {
    std::vector<GrantNote> notes = ReadGrantNotes();
    if (std::erase_if(notes, [&productId](const GrantNote& note) { return IsEventRequestNote(note, productId); }) == 0)
        return;
    // A note left behind does no harm; it goes with the next write if this one fails.
    WriteGrantNotes(std::move(notes));
}

// The result tells only whether the rewards were granted in memory. Whether they reached the disk
// is reported through settle, which gets the outcome of the save, or false at once when the note
// could not be written.
bool PurchaseHandler::GrantEventPurchase(const sdk::StoreSdk::Product& product, const std::vector<Design::Item>& rewards,
                                         std::function<void(bool)> settle, const std::string& countedAs) {
    const std::string& productId = product.Definition.Id;
    const std::string& transactionId = product.TransactionId;
    auto& record = TilvaroUserData::Instance();
    // The request's note becomes the transaction's, in one write: the count before the grant tells a later
    // delivery whether the grant reached the saved record.
    std::vector<GrantNote> notes = ReadGrantNotes();
    // Clears the request's note as well as an older note of the same transaction, so the
    // transaction ends up with a single note. The check for an empty id keeps a purchase without a
    // transaction from deleting the request notes of other products.
    std::erase_if(notes, [&](const GrantNote& note) {
        return IsEventRequestNote(note, productId) || (!transactionId.empty() && note.TransactionId == transactionId);
    });
    GrantNote granted{transactionId, "", 0, std::nullopt, productId, rewards, countedAs};
    // Copied because granted is moved into the list below, while the counter is needed again after
    // the write.
    const std::string counter = granted.Counter();
    granted.TimesBefore = record.TrackingData.GetOthersIapBoughtTimes(counter);
    // A purchase without a transaction leaves no note behind, though the removals above are still
    // written.
    if (!transactionId.empty()) notes.push_back(std::move(granted));
    if (!WriteGrantNotes(std::move(notes))) {
        engine::Log::Warning("[PurchaseHandler] GrantEventPurchase: the note of " + transactionId + " is not saved");
        settle(false);
        return false;
    }
    for (const Design::Item& item : rewards) IAPDataManager::AddItem(item, 0);
    // The rewards and the raised count go into the same save, so a record on disk has both or
    // neither. The comparison with TimesBefore depends on that.
    record.TrackingData.AddOthersIapBoughtTimes(counter, 1);
    record.Save(std::move(settle));
    return true;
}

// Handles a purchase the store delivers with no request waiting for it, for example after a
// restart. It looks for a note and then takes the first case that fits: granted already, event
// rewards, starter pack, shop item. The order matters, since a transaction whose grant is already
// in the record must not reach a granting step.
void PurchaseHandler::GrantUnclaimedPurchase(const sdk::StoreSdk::Product& product, std::function<void(bool)> settle) {
    const std::string& productId = product.Definition.Id;
    const std::string& transactionId = product.TransactionId;
    std::optional<GrantNote> noted;
    // The transaction's own note comes first, because it alone can show that the grant was made.
    if (!transactionId.empty())
        for (GrantNote& note : ReadGrantNotes())
            if (note.TransactionId == transactionId) noted = std::move(note);

    auto& record = TilvaroUserData::Instance();
    // Next best is the note written before the store was asked: it cannot prove a grant, but it
    // names the rewards that were paid for.
    if (!noted)
        for (GrantNote& note : ReadGrantNotes())
            if (IsEventRequestNote(note, productId)) noted = std::move(note);
    // The bought count and the note's count before the grant tell whether the grant reached the record.
    const int32_t boughtTimes = !noted                ? 0
                                : noted->IsEvent()    ? record.TrackingData.GetOthersIapBoughtTimes(noted->Counter())
                                                      : record.TrackingData.GetShopItemBoughtTimes(noted->ShopItemId);
    // A request's note was written before any grant of it, so only a transaction's note can tell of one.
    if (noted && !noted->TransactionId.empty() && boughtTimes > noted->TimesBefore) {
        // The count has risen since the note, for example from 2 to 3, so nothing is added again;
        // what remains is to save the record and settle with the result.
        engine::Log::Info("[PurchaseHandler] GrantUnclaimedPurchase: " + (noted->IsEvent() ? noted->ProductId : noted->ShopItemId) + " of " + transactionId +
                          " was granted already");
        // Granted in this launch but not yet kept: the store may hear of it only once it is on disk.
        record.Save(std::move(settle));
        return;
    }
    // GrantEventPurchase turns the request's note into the transaction's and calls settle itself,
    // on success and on failure.
    if (noted && noted->IsEvent()) {
        // The event or campaign may be gone: its note holds what was bought.
        if (GrantEventPurchase(product, noted->Rewards, std::move(settle), noted->CountedAs))
            engine::Log::Info("[PurchaseHandler] GrantUnclaimedPurchase: granted the noted rewards of " + productId);
        return;
    }
    Design::DesignData* design = Design::DesignData::Instance();
    const std::string starterPack = IAPDataManager::StarterPack.Name;
    // The pack is known by its store product or, when a note exists, by the name
    // NoteStarterPackGrant filed it under.
    if (productId == IAPDataManager::StarterPack.Id || (noted && noted->ShopItemId == starterPack)) {
        if (design == nullptr || !design->StarterPackData) {
            engine::Log::Warning("[PurchaseHandler] GrantUnclaimedPurchase: no starter pack is designed; " + productId +
                                 " stays pending");
            // The contents of the pack come from the design data, so without it the purchase is
            // left for a later delivery.
            settle(false);
            return;
        }
        // As in PurchaseItem, the note goes to disk before the grant, and a failed write means no
        // grant.
        if (!NoteGrant(transactionId, starterPack, nullptr)) {
            settle(false);
            return;
        }
        IAPDataManager::OnBuyStarterPackSuccessful(*design->StarterPackData, std::move(settle));
        engine::Log::Info("[PurchaseHandler] GrantUnclaimedPurchase: granted the starter pack for " + productId);
        return;
    }
    const Design::ShopItem* item = nullptr;
    std::optional<Design::Coupon> coupon;
    if (design != nullptr) {
        // A note names the item and its coupon directly, so the item is found by its id even if
        // its product ids have changed since. Without a note the product id is all there is to go
        // by.
        if (noted) {
            coupon = noted->Coupon;
            ForEachStoreItem(*design, [&](const Design::ShopItem& candidate) {
                if (candidate.Id == noted->ShopItemId) item = &candidate;
                return item != nullptr;
            });
        } else {
            // For each item the regular product is compared first and then its discount products.
            // A match on a discount product also shows which coupon was used, so the coupon is
            // rebuilt from that entry.
            ForEachStoreItem(*design, [&](const Design::ShopItem& candidate) {
                if (candidate.AndroidProductId == productId) item = &candidate;
                for (const auto& discount : candidate.DiscountProductIds)
                    if (item == nullptr && !discount.AndroidProductId.empty() && discount.AndroidProductId == productId) {
                        item = &candidate;
                        // Only a discount coupon buys a discount product.
                        coupon = Design::Coupon{discount.CouponId, Design::CouponType::DiscountPrice, 0,
                                                Design::PlaceId::Shop, ""};
                    }
                return item != nullptr;
            });
        }
    }
    if (item == nullptr) {
        engine::Log::Warning("[PurchaseHandler] GrantUnclaimedPurchase: no shop item is sold as " + productId +
                             "; nothing granted");
        settle(true);
        return;
    }
    // A copy, as the purchase flow keeps one: the item lives in design data that may be replaced.
    const Design::ShopItem granted = *item;
    // Written again even when a note was found: the same transaction's note is replaced, with the
    // count as it stands just before this grant.
    if (!NoteGrant(transactionId, granted.Id, coupon ? &*coupon : nullptr)) {
        settle(false);
        return;
    }
    // The save's outcome goes straight to settle, so the store's confirmation waits for the record
    // to be on disk.
    IAPDataManager::OnBuyShopItemSuccessful(granted, coupon ? &*coupon : nullptr, std::move(settle));
    engine::Log::Info("[PurchaseHandler] GrantUnclaimedPurchase: granted " + granted.Id + " for " + productId);
}

// Correct only while the current purchase is not yet in the record, so the logging methods must be
// called before the grant.
void PurchaseHandler::ReportFirstPurchase() {
    if (!IAPDataManager::HasBoughtIap()) AdjustManager::LogEvent(AdjustTokens::FirstPurchase());
}

// Does nothing until a LiveOps hook is installed.
void PurchaseHandler::ReportPayment(const std::string& productId, const sdk::StoreSdk::Product& product) {
    if (LiveOpsPaymentEvent)
        LiveOpsPaymentEvent(productId, product.Metadata.LocalizedPrice, product.Metadata.IsoCurrencyCode);
}

// The event name depends on whether a coupon was used, whatever its type, and the coupon's id goes
// to the analytics, empty if there was none.
void PurchaseHandler::LogPurchaseIap(const sdk::StoreSdk::Product& product, const Design::ShopItem& shopItem,
                                     const std::string& purchasePlace, const Design::Coupon* coupon) {
    ReportFirstPurchase();
    AdjustManager::LogPurchase(product, AdjustEventId::GetEventToken(PurchaseEventId(shopItem.Id, coupon != nullptr)));
    if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->OnIAPPurchased(shopItem.Id, purchasePlace, coupon ? coupon->Id : std::string());
    ReportPayment(shopItem.AndroidProductId, product);
}

// For products without a shop item: the caller supplies the event token, and place and coupon are
// sent empty.
void PurchaseHandler::LogPurchaseIap(const std::string& productId, const sdk::StoreSdk::Product& product,
                                     const std::string& purchaseAdjustTokenId) {
    ReportFirstPurchase();
    AdjustManager::LogPurchase(product, purchaseAdjustTokenId);
    if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnIAPPurchased(productId, "", "");
    ReportPayment(productId, product);
}

void PurchaseHandler::LogPurchaseSubscription(const std::string& productId, const sdk::StoreSdk::Product& product,
                                              const std::optional<sdk::StoreSdk::SubscriptionInfo>& report,
                                              const Design::Subscription& subscription,
                                              SubscriptionRenewType renewType, const std::string& purchasePlace) {
    ReportFirstPurchase();
    // Two events go out for one subscription: this one tells weekly from monthly, while the
    // purchase event after it is the same for both.
    AdjustManager::LogEvent(renewType == SubscriptionRenewType::Weekly ? AdjustTokens::WeeklySubscription()
                                                                       : AdjustTokens::MonthlySubscription());
    AdjustManager::LogPurchase(product, AdjustTokens::SubscriptionPurchase());
    if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->OnIAPPurchased(Design::Subscription::GetTrackingId(), purchasePlace, "");
    // The store's own purchase date is preferred; the current time stands in when there is no
    // report.
    const DateTime purchased = report ? DateTime::FromTimePoint(report->PurchaseDate) : DateTimeManager::Now();
    AdjustManager::LogPurchaseSubscription(product, std::to_string(TimeUtils::ToUnixTimestamp(purchased)));
    ReportPayment(productId, product);
}

// Brings the record in line with the store: a designed subscription is updated if the store shows
// a receipt for its weekly or monthly product, and deactivated otherwise.
void PurchaseHandler::CheckUpdateSubscriptions() {
    Design::DesignData* design = Design::DesignData::Instance();
    if (design == nullptr || !design->SubscriptionData) return;
    IAPManager* store = IAPManager::Instance();
    auto& record = TilvaroUserData::Instance();
    bool granted = false;
    for (const auto& subscription : design->SubscriptionData->Items) {
        bool held = false;
        for (const std::string& productId : {subscription.WeeklyProductId.AndroidId, subscription.MonthlyProductId.AndroidId}) {
            const sdk::StoreSdk::Product* product = store ? store->GetProduct(productId) : nullptr;
            auto report = store ? store->GetSubscriptionInfo(productId) : std::nullopt;
            // All three are needed: the product, its receipt and the subscription report. If one
            // is missing, the next product id is tried.
            if (product == nullptr || !product->HasReceipt || !report) continue;
            // The call stands on the left of the || so that it runs for each held subscription;
            // the other way round, it would be skipped once an earlier one had granted something.
            granted = PlayerRecordOperations::CallUpdateSubscription(*report, product->Receipt) || granted;
            held = true;
            // One held product is enough, so when the weekly one is found the monthly one is not
            // looked at.
            break;
        }
        if (!held) {
            PlayerRecordOperations::CallDeactiveSubscription(subscription);
            record.Save();
        }
    }
    // Saved and announced once after the loop, so several renewed subscriptions lead to a single
    // notice.
    if (granted) {
        record.Save();
        PurchaseFeedback::Notice(SubscriptionRewardsAdded);
    }
}
