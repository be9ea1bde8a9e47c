/*
 * Presents the first designed subscription with its rewards and two renewal choices, and starts
 * the purchase of the chosen one. Show stores the caller's data and reloads the subscription, then
 * fills the cells and buttons before the base class shows the group. Both buy buttons lead to
 * OnBuySubscription, which checks the clock and the subscription before it calls the purchase
 * flow. On success the screen hides, then the opener's callback runs.
 */
#include "shop/ui/UISubscription.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "services/AnalyticController.h"
#include "shell/audio/UIFeedback.h"
#include "shell/popups/ItemSprites.h"
#include "shop/PurchaseFeedback.h"
#include "shop/ui/UIIapPriceTexts.h"

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// "x2" for a multiplier or a count, hours for a day of ad removal.
std::string AmountText(const Design::Item& item) {
    // Widened to 64 bits before multiplying, so a large amount can't overflow an int. An amount of
    // 2 gives "48h".
    if (item.Id == Design::ItemId::NoAds24h) return std::to_string(static_cast<int64_t>(item.Amount) * 24) + "h";
    return "x" + std::to_string(item.Amount);
}

void Press() {
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
}

} // namespace

void UISubscription::Show(std::shared_ptr<UIGroupData> shownWith, std::function<void()> onCompleted) {
    SetShown(pnlTermsAndroid.Get(), true);
    SetShown(pnlTermsIos.Get(), false);
    // The cast gives null when nothing or another data type was passed. The screen still works
    // then, with an empty place and no success callback.
    data = std::dynamic_pointer_cast<Data>(shownWith);
    // Cleared first so that a repeated show can't keep an earlier subscription when the design
    // data has none now.
    subscription.reset();
    Design::DesignData* design = Design::DesignData::Instance();
    if (design != nullptr && design->SubscriptionData && !design->SubscriptionData->Items.empty())
        subscription = design->SubscriptionData->Items.front();
    if (subscription) {
        if (engine::Text* weekly = txtWeeklyPrice.Get())
            weekly->SetText(UIIapPriceTexts::PriceOf(subscription->WeeklyProductId.AndroidId));
        if (engine::Text* monthly = txtMonthlyPrice.Get())
            monthly->SetText(UIIapPriceTexts::PriceOf(subscription->MonthlyProductId.AndroidId));
    }
    ShowRewards();
    UpdateUI();
    // Comes last, so the content is already filled when the base class starts showing the group.
    // shownWith is moved away here and must not be read afterwards.
    UIGroup::Show(std::move(shownWith), std::move(onCompleted));
}

// Cells and rewards are paired by index: with four cells and three rewards the fourth cell is
// hidden, and without a subscription all of them are. Rewards beyond the last cell aren't shown.
void UISubscription::ShowRewards() {
    const std::shared_ptr<const ItemSprites> sprites = ItemSprites::Shared();
    for (size_t i = 0; i < rewardCells.size(); ++i) {
        const RewardCell& cell = rewardCells[i];
        const bool shown = subscription && i < subscription->ItemsReward.size();
        SetShown(cell.Root.Get(), shown);
        if (!shown) continue;
        const Design::Item& item = subscription->ItemsReward[i];
        // Without the shared sprites the icon is given an empty sprite, so it doesn't keep the
        // picture of an earlier show.
        if (engine::Image* icon = cell.Icon.Get())
            icon->SetSprite(sprites ? sprites->GetSpriteById(static_cast<int>(item.Id)) : engine::Sprite{});
        if (engine::Text* amount = cell.Amount.Get()) amount->SetText(AmountText(item));
    }
}

// Everything is hidden first, then either the activated text or the two buy buttons come back.
// With no subscription loaded, all three stay hidden.
void UISubscription::UpdateUI() {
    SetShown(txtActivated.Get(), false);
    if (engine::Button* weekly = btnWeekly.Get()) weekly->GetGameObject().SetActive(false);
    if (engine::Button* monthly = btnMonthly.Get()) monthly->GetGameObject().SetActive(false);
    if (!subscription) return;
    if (TilvaroUserData::Instance().SubscriptionData.IsSubscriptionActivated(subscription->Id)) {
        SetShown(txtActivated.Get(), true);
        return;
    }
    if (engine::Button* weekly = btnWeekly.Get()) weekly->GetGameObject().SetActive(true);
    if (engine::Button* monthly = btnMonthly.Get()) monthly->GetGameObject().SetActive(true);
}

void UISubscription::OnBuySubscriptionWeekly() { OnBuySubscription(PurchaseHandler::SubscriptionRenewType::Weekly); }

void UISubscription::OnBuySubscriptionMonthly() { OnBuySubscription(PurchaseHandler::SubscriptionRenewType::Monthly); }

void UISubscription::OnBuySubscription(PurchaseHandler::SubscriptionRenewType renewType) {
    Press();
    // No purchase starts until the game's time is up to date. The refresh doesn't block, so this
    // tap ends with a notice and the player has to tap again later.
    if (!DateTimeManager::IsUpToDate()) {
        // Asked again in the background: the frame never waits for the network.
        if (UnbiasedTimeByHttp* clock = UnbiasedTimeByHttp::Instance()) clock->RefreshDateTimeAsync();
        PurchaseFeedback::Notice(NotAvailableNow);
        return;
    }
    if (!subscription) {
        engine::Log::Error("Not found any subscription data!");
        return;
    }
    if (AnalyticController* analytics = AnalyticController::Instance())
        analytics->OnTapBuyIap(Design::Subscription::GetTrackingId(), TilvaroUserData::Instance().SecuredData.JourneyLevel);
    // The screen may be gone when the purchase ends, so it is held weakly.
    engine::Weak<UISubscription> self = this;
    // Copied out of data, so the opener still hears of the success if this screen was destroyed or
    // shown again with other data in the meantime.
    std::function<void()> onBought = data ? data->OnBuySuccessful : nullptr;
    PurchaseHandler::PurchaseSubscription(*subscription, renewType, data ? data->Place : std::string(),
                                          [self, onBought](bool bought) {
                                              if (!bought) return;
                                              // Hides before telling the opener, so the callback
                                              // runs after the closing has begun. A failed
                                              // purchase leaves the screen open for another try.
                                              if (UISubscription* screen = self.Get()) screen->Hide();
                                              if (onBought) onBought();
                                          });
}

void UISubscription::OnClose() {
    Press();
    Hide();
}
