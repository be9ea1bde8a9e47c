/*
 * Carries a campaign button press through to its result. Process sends a web link to
 * ProcessOpenURL and a sale to ProcessPurchase, which turns the campaign's reward text into items,
 * checks them, and then works through callbacks: fetch the product, note the purchase, buy it,
 * grant it, settle with the store. The order matters, because the note must exist before the store
 * is asked, and settling follows the attempt to write the grant. The wait begun just before the
 * fetch has to be ended on each way out of that chain.
 */
#include "shop/fiam/FIAMPopupHandler.h"

#include "engine/core/Log.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/UrlOpener.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/SceneObjects.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/utils/EnumText.h"
#include "foundation/utils/RemoteNumbers.h"
#include "services/fiam/FIAMDataUtils.h"
#include "services/fiam/PnlFIAMHomescreenButtons.h"
#include "shop/AppLovinManager.h"
#include "shop/IAPDataManager.h"
#include "shop/IAPManager.h"
#include "shop/PurchaseFeedback.h"
#include "shop/PurchaseHandler.h"

#include <any>
#include <limits>

using Darvost::Services::AppLovinManager;

namespace {
constexpr const char* Tag = "[FIAMPopupHandler] ";

// Undoes the AllowAppOpenAd(false) made before buying. It asks IsDisableAds afresh instead of
// passing true, so a player whose ads are disabled does not get app-open ads back.
void AllowAppOpenAgain() { AppLovinManager::AllowAppOpenAd(!IAPDataManager::IsDisableAds()); }

// The grant, its count under the campaign's counter and the notices, once the store has sold the product. The
// grant goes through the purchase notes, so one cut off or unsaved here is made from them at the next launch.
void GrantPurchase(const std::string& productId, const sdk::StoreSdk::Product& product, const std::string& counter,
                   const std::vector<Design::Item>& items, IAPManager::Settle settle) {
    PurchaseHandler::LogPurchaseIap(productId, product, "");
    PurchaseFeedback::EndWait();
    // The callback holds its own copies of the items and of settle, so it does not depend on this
    // function's arguments still being alive when it runs. Each of its two branches calls settle
    // once, with the outcome of the write.
    PurchaseHandler::GrantEventPurchase(product, items, [items, settle](bool written) {
        AllowAppOpenAgain();
        // The store confirms only a grant that is on disk; otherwise it delivers the purchase again.
        if (!written) {
            PurchaseFeedback::Notice(PurchaseHandler::PurchaseNotSaved);
            settle(false);
            return;
        }
        PurchaseFeedback::Notice(PurchaseHandler::PurchaseSuccessful);
        IAPDataManager::UpdateAfterPurchase();
        // Without a broadcaster the event is skipped and the purchase still settles. Listeners
        // must cast the payload to a vector of Design::Item, since the whole list travels in one
        // std::any.
        if (Broadcaster* bus = Broadcaster::Instance()) bus->DispatchEvent("ON_ITEM_PURCHASED", std::any(items));
        for (PnlFIAMHomescreenButtons* panel : SceneObjects::FindLive<PnlFIAMHomescreenButtons>()) panel->UpdateUI();
        settle(true);
    }, counter);
}
} // namespace

void FIAMPopupHandler::Process(const std::optional<PopupButton>& button, const std::optional<Metadata>& metadata) {
    if (!button) return;
    // A missing parameter becomes an empty string, which both handlers below turn away at once.
    const std::string param = button->ActionParam.value_or("");
    switch (button->ActionType) {
    case PopupButtonActionType::OpenURL: ProcessOpenURL(param, metadata); break;
    case PopupButtonActionType::Purchase: ProcessPurchase(param, metadata); break;
    default: break;
    }
}

void FIAMPopupHandler::ProcessOpenURL(const std::string& param, const std::optional<Metadata>&) {
    if (param.empty()) return;
    // Only web links leave the game; anything else could start a program or open a file.
    if (auto refusal = engine::HttpUrl::Refusal(param)) {
        engine::Log::Error(std::string(Tag) + "ProcessOpenURL: refused " + engine::HttpUrl::ForLog(param) + ": " + *refusal);
        return;
    }
    engine::UrlOpener::Open(param);
}

FIAMPopupHandler::ButtonActionParam FIAMPopupHandler::GetButtonActionParam(std::string_view param) {
    return {FIAMDataUtils::ProductIdOf(param)};
}

// The listed ids are accepted outright; another id passes only if ItemIdUtils calls it restorable.
// TryGetItem fails on a false answer, which stops the sale before the store is involved.
bool FIAMPopupHandler::CanGrant(Design::ItemId id) {
    using Design::ItemId;
    switch (id) {
    case ItemId::NoAds:
    case ItemId::ScoreMultiplier:
    case ItemId::SkipAdTicket:
    case ItemId::BoosterUndo:
    case ItemId::BoosterReroll:
    case ItemId::BoosterRotate:
    case ItemId::BoosterBreak:
    case ItemId::BoosterShake:
    case ItemId::NoAds24h:
    case ItemId::NoAdsForLimitedTime:
    case ItemId::Coin: return true;
    default: return Design::ItemIdUtils::IsRestorable(id);
    }
}

// Parses one "name:amount" piece with exactly one colon: "A:5" splits at index 1 into "A" and "5",
// while "A" and "A:5:1" fail. The id is written as soon as the name matches, so after a false
// result the caller must throw the item away, as GetItemsReward does.
bool FIAMPopupHandler::TryGetItem(std::string_view text, Design::Item& item) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) return false;
    const std::string_view name = text.substr(0, colon);
    // Names only, matched exactly: a number would name an id by its stored value.
    bool named = false;
    for (const auto& entry : EnumNames<Design::ItemId>::Entries)
        if (entry.second == name) {
            item.Id = entry.first;
            named = true;
        }
    if (!named) return false;
    if (!CanGrant(item.Id)) {
        engine::Log::Error(std::string(Tag) + "The player record cannot grant " + std::string(name));
        return false;
    }
    // The text has to be a number within the int32_t range. RewardAmount can still turn that
    // number down, so a parsed amount is not yet an accepted one.
    std::optional<int64_t> amount = RemoteNumbers::FromText(text.substr(colon + 1), std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max());
    if (!amount) return false;
    std::optional<int32_t> reward = RemoteNumbers::RewardAmount(*amount, "campaign reward " + std::string(name));
    if (!reward) return false;
    item.Amount = *reward;
    return true;
}

std::vector<Design::Item> FIAMPopupHandler::GetItemsReward(std::string_view text) {
    std::vector<Design::Item> items;
    size_t start = 0;
    // Each pass takes the text from start up to the next semicolon. With "A:5;B:3" end is 3, start
    // moves to 4, and the next search finds nothing, which makes "B:3" the last piece. An empty
    // text or a trailing semicolon gives an empty piece, which has no colon and so empties the
    // whole list.
    while (true) {
        size_t end = text.find(';', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        Design::Item item;
        if (!TryGetItem(piece, item)) {
            engine::Log::Error("Can not parse reward item: " + std::string(piece));
            return {};
        }
        items.push_back(item);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return items;
}

void FIAMPopupHandler::ProcessPurchase(const std::string& param, const std::optional<Metadata>& metadata) {
    if (param.empty() || !metadata) return;
    const std::string productId = GetButtonActionParam(param).ProductId;
    if (productId.empty()) {
        engine::Log::Error(std::string(Tag) + "ProcessPurchase - Missing product ID: " + param);
        return;
    }
    if (!metadata->Rewards || metadata->Rewards->empty()) return;
    const std::vector<Design::Item> items = GetItemsReward(*metadata->Rewards);
    if (items.empty()) {
        engine::Log::Error(std::string(Tag) + "ProcessPurchase: Rewards are not set");
        return;
    }
    // A single item that needs time makes the whole sale depend on trusted time; a list without
    // one is sold whatever the clock's state.
    bool timed = false;
    for (const Design::Item& item : items) timed = timed || Design::ItemIdUtils::IsRequiredTime(item.Id);
    // Trusted time is asked for without waiting on the network here: the frame must not block.
    if (timed && !DateTimeManager::IsUpToDate()) {
        PurchaseFeedback::Notice(TimeNotReady);
        engine::Log::Error(std::string(Tag) + "ProcessPurchase: Time is not up to date");
        return;
    }
    IAPManager* store = IAPManager::Instance();
    if (store == nullptr) {
        PurchaseFeedback::Notice(ProductNotFetched);
        engine::Log::Error(std::string(Tag) + "ProcessPurchase: the store is not there");
        return;
    }
    // The refusals above return before the wait begins and have nothing to end. From here on each
    // callback must reach EndWait, directly or through GrantPurchase.
    PurchaseFeedback::Wait();
    const std::string counter = FIAMDataUtils::GetTrackPurchasedId(*metadata, productId);
    store->FetchAdditionalProducts(
        [productId, counter, items] {
            // The answer can come after this function has returned, so the store is looked up
            // again and not reached through the earlier pointer.
            IAPManager* store = IAPManager::Instance();
            if (store == nullptr) {
                PurchaseFeedback::EndWait();
                return;
            }
            // Noted before the store is asked, so a launch cut off before the grant still grants on the next one.
            if (!PurchaseHandler::NoteEventPurchase(productId, items, counter)) {
                PurchaseFeedback::EndWait();
                PurchaseFeedback::Notice(PurchaseHandler::PurchaseNotSaved);
                return;
            }
            // Held back only once the note is saved, so the return above leaves app-open ads as
            // they were. Both the grant and the failure path call AllowAppOpenAgain.
            AppLovinManager::AllowAppOpenAd(false);
            store->PurchaseProductUntilGranted(
                productId,
                [productId, counter, items](const sdk::StoreSdk::Product& product, IAPManager::Settle settle) {
                    GrantPurchase(productId, product, counter, items, std::move(settle));
                },
                [productId](const std::string& reason) {
                    // With no sale the note has to go, or the next launch would grant items that
                    // were not paid for.
                    PurchaseHandler::ForgetEventPurchase(productId);
                    engine::Log::Error(std::string(PurchaseHandler::PurchaseFailedPrefix) + reason);
                    PurchaseFeedback::EndWait();
                    AllowAppOpenAgain();
                });
        },
        [](sdk::StoreSdk::InitializationFailureReason reason, const std::string& message) {
            // Nothing has been noted yet and app-open ads are untouched, so ending the wait and
            // telling the player is the whole cleanup.
            PurchaseFeedback::EndWait();
            PurchaseFeedback::Notice(ProductNotFetched);
            engine::Log::Error("Failed to fetch additional products: " + std::to_string(static_cast<int>(reason)) +
                               ". Message: " + message);
        },
        std::vector<sdk::StoreSdk::ProductDefinition>{{productId, sdk::StoreSdk::ProductType::Consumable}});
}
