/*
 * Shows the starter pack offer and carries out its purchase. Showing settles the product id and
 * the rewards, fills the texts and booster widgets from them, and starts a countdown routine.
 * Buying asks the store for that same product id and, when the store delivers, writes the rewards
 * to the player's record before settling the sale. The design data's pack asset is shared state:
 * showing may overwrite its rewards, and the grant later reads them from there. Showing has to
 * come before buying, since the product id is empty until then.
 */
#include "shop/sales/StarterPackPopup.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "services/FirebaseManager.h"
#include "foundation/design/DesignData.h"
#include "foundation/design/ItemIdUtils.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "play/boosterui/UIBoosterItem.h"
#include "services/AdjustManager.h"
#include "services/AdjustTokens.h"
#include "services/AnalyticController.h"
#include "services/ByteBrewManager.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shop/IAPDataManager.h"
#include "shop/IAPManager.h"
#include "shop/PurchaseFeedback.h"
#include "shop/PurchaseHandler.h"
#include "shop/sales/StarterPackCountdown.h"
#include "shop/ui/ShopTexts.h"
#include "shop/ui/UIIapPriceTexts.h"

namespace {

void Crumb(const std::string& message) { FirebaseManager::LogCrashlytics(message); }

} // namespace

Design::StarterPackData* StarterPackPopup::Pack() {
    Design::DesignData* design = Design::DesignData::Instance();
    return design != nullptr ? design->StarterPackData.get() : nullptr;
}

// One pass adds up the booster amounts and tracks whether they agree; other rewards are left out.
// Three boosters of 3 give total 9 and common 3, so the text ends in "(3 of each)" and the
// per-booster amounts are hidden. Amounts 3 and 2 turn common to -1, and an empty list leaves it
// at 0; in both cases the suffix is dropped and ShowPerBooster stays true.
StarterPackPopup::Summary StarterPackPopup::Summarize(const std::vector<Design::Item>& rewards) {
    Summary summary;
    int64_t total = 0;
    int64_t common = 0;
    for (const Design::Item& reward : rewards) {
        if (!Design::ItemIdUtils::IsBooster(reward.Id)) continue;
        total += reward.Amount;
        if (summary.Boosters.empty()) common = reward.Amount;
        else if (common != reward.Amount) common = -1;
        summary.Boosters.push_back(reward);
    }
    summary.Description = ShopTexts::Format("txtStarterPack_PowerUps", DescriptionFormat, std::to_string(total));
    if (common > 0) {
        summary.Description += ShopTexts::Format("txtStarterPack_OfEach", OfEachFormat, std::to_string(common));
        summary.ShowPerBooster = false;
    }
    return summary;
}

void StarterPackPopup::Show(std::shared_ptr<UIGroupData> data, std::function<void()>) {
    // Data of another type, or none, keeps the Data of the previous show, so the purchase place
    // survives a bare reshow.
    if (auto given = std::dynamic_pointer_cast<Data>(data)) cachedData = std::move(given);
    productId = IAPDataManager::StarterPack.Id;
    Design::StarterPackData* asset = Pack();
    if (Design::DesignData* design = Design::DesignData::Instance()) {
        if (const Design::ShopItem* item = design->GetShopItemById(IapName)) {
            // The LiveOps shop's starter pack: its product and its rewards, for the rest of the run.
            productId = item->AndroidProductId;
            if (asset != nullptr) asset->RewardItems = item->ItemsReward;
        }
    }
    if (asset != nullptr) {
        const Summary summary = Summarize(asset->RewardItems);
        for (const ResourceText& resource : resourceTexts) {
            engine::Text* text = resource.Text.Get();
            if (text == nullptr) continue;
            for (const Design::Item& booster : summary.Boosters)
                if (booster.Id == resource.Id) text->SetText("x" + std::to_string(booster.Amount));
            // Each booster's text sits in its own panel.
            if (engine::GameObject* panel = text->GetGameObject().Parent()) panel->SetActive(summary.ShowPerBooster);
        }
        if (engine::Text* description = txtDescription.Get()) description->SetText(summary.Description);
    }
    if (engine::Text* price = txtPrice.Get()) {
        IAPManager* store = IAPManager::Registered();
        // Without metadata from the store the price text keeps what it had.
        if (store != nullptr && store->GetProductMetadata(productId)) price->SetText(UIIapPriceTexts::PriceOf(productId));
    }
    if (asset != nullptr) FillBoosters(Summarize(asset->RewardItems).Boosters);

    Corvend::InputManager* gate = Corvend::InputManager::Instance();
    if (gate == nullptr || gate->canInput(0.25f, true)) {
        if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
        UIGroup::Show(nullptr, nullptr);
    }
    // The old countdown is stopped first so that two never write the time text in turn; an
    // inactive popup starts none.
    StopRoutine(CountdownRoutineName);
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(CountdownRoutineName, Countdown());
}

// Boosters and widgets are paired by position. With three boosters and two widgets, two are shown
// and an error is logged; with two boosters and three widgets, the third keeps its old look and
// the other error is logged. An expired widget still uses up its booster, so later pairs do not
// shift.
void StarterPackPopup::FillBoosters(const std::vector<Design::Item>& boosters) {
    size_t widget = 0;
    for (const Design::Item& booster : boosters) {
        if (widget >= uiBoosterItems.size()) {
            engine::Log::Error("Not enough ui booster items to show all boosters in the starter pack design data.");
            return;
        }
        if (UIBoosterItem* item = uiBoosterItems[widget].Get()) item->UpdateUI(Design::ItemIdUtils::ToSkillButtonID(booster.Id));
        ++widget;
    }
    if (widget < uiBoosterItems.size()) engine::Log::Error("Not enough booster items in the starter pack design data.");
}

// The time left is read once at the start and then lowered by one per wait, so a new show is what
// brings it back in line with trusted time. No expiry counts as 0 and shows the ended text at
// once.
engine::Routine StarterPackPopup::Countdown() {
    double remaining = StarterPackCountdown::RemainingSeconds().value_or(0);
    while (true) {
        if (remaining <= 0) {
            if (engine::Text* time = txtTime.Get()) time->SetText(StarterPackCountdown::Ended);
            co_return;
        }
        if (engine::Text* time = txtTime.Get()) time->SetText(StarterPackCountdown::Format(remaining));
        co_await engine::WaitForSeconds(1.0);
        remaining -= 1;
    }
}

void StarterPackPopup::BuyStarterPack() {
    if (Pack() == nullptr) return;
    Crumb("start_purchase_starter_pack");
    if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->OnTapBuyIap(IapName, TilvaroUserData::Instance().SecuredData.JourneyLevel);
    // From here each way out has to call EndWait: a missing store, a failed purchase, a refused
    // grant, and the end of the write.
    PurchaseFeedback::Wait();
    auto failed = [](const std::string& reason) {
        PurchaseFeedback::EndWait();
        engine::Log::Info(PurchaseHandler::PurchaseFailedPrefix + reason);
        Crumb("failed_purchase_starter_pack");
    };
    IAPManager* store = IAPManager::Registered();
    if (store == nullptr) {
        failed(IAPManager::NotReady);
        return;
    }
    // The store may answer after this popup is gone, so the callback holds a weak reference and
    // copies of the screen and product id.
    engine::Weak<StarterPackPopup> self = this;
    const std::string screen = cachedData ? cachedData->Screen : std::string();
    const std::string bought = productId;
    store->PurchaseProductUntilGranted(
        productId,
        [self, screen, bought](const sdk::StoreSdk::Product& product, IAPManager::Settle settle) {
            if (!IAPDataManager::HasBoughtIap()) AdjustManager::LogEvent(AdjustTokens::FirstPurchase());
            Design::StarterPackData* asset = Pack();
            if (asset == nullptr || !PurchaseHandler::NoteStarterPackGrant(product.TransactionId)) {
                // Left pending in the store, which delivers it again on the next launch.
                PurchaseFeedback::EndWait();
                PurchaseFeedback::Notice(PurchaseHandler::PurchaseNotSaved);
                settle(false);
                return;
            }
            IAPDataManager::OnBuyStarterPackSuccessful(*asset, [self, settle](bool written) {
                PurchaseFeedback::EndWait();
                // The sale is settled as done only after a successful write, so the store does not
                // close a purchase whose rewards are not on record.
                if (!written) {
                    PurchaseFeedback::Notice(PurchaseHandler::PurchaseNotSaved);
                    settle(false);
                    return;
                }
                if (StarterPackPopup* popup = self.Get()) popup->Hide();
                // The event is static, so starter-pack buttons hear of the purchase even when the
                // popup is gone.
                OnOfferChanged.Invoke();
                PurchaseFeedback::Notice(PurchaseHandler::PurchaseSuccessful);
                settle(true);
            });
            AdjustManager::LogPurchase(product, AdjustTokens::StarterPackPurchase());
            ByteBrewManager::LogPurchase(product.Metadata.IsoCurrencyCode, product.Metadata.LocalizedPrice, bought,
                                         "NonConsumable");
            if (AnalyticController* analytics = AnalyticController::Instance()) analytics->OnIAPPurchased(IapName, screen, "");
            if (PurchaseHandler::LiveOpsPaymentEvent)
                PurchaseHandler::LiveOpsPaymentEvent(bought, product.Metadata.LocalizedPrice, product.Metadata.IsoCurrencyCode);
            Crumb("complete_purchase_starter_pack");
        },
        failed);
}
