/*
 * Shows the first designed subscription as a shop row and sends the player to the subscription
 * screen to buy it. UpdateUI loads the offer and its price once, then on each call switches
 * between the price button and the activated text. OnBuy makes no purchase itself: it opens the
 * overlay with a callback, and a success reported there comes back through OnBuySuccessful to this
 * row's listeners.
 */
#include "shop/ui/UIShopItemSubscription.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/design/DesignData.h"
#include "foundation/userdata/TilvaroUserData.h"
#include "services/AnalyticController.h"
#include "shell/audio/UIFeedback.h"
#include "shell/ui/UIManager.h"
#include "shop/ui/UIIapPriceTexts.h"
#include "shop/ui/UISubscription.h"

#include <memory>

void UIShopItemSubscription::UpdateUI() {
    // The flag is set before the lookup, so the design data and the store price are read on the
    // first call only. Later calls refresh just the active state.
    if (!looked) {
        looked = true;
        Design::DesignData* design = Design::DesignData::Instance();
        if (design != nullptr && design->SubscriptionData && !design->SubscriptionData->Items.empty())
            subscription = design->SubscriptionData->Items.front();
        if (subscription)
            if (engine::Text* price = txtPrice.Get())
                price->SetText(UIIapPriceTexts::PriceOf(subscription->WeeklyProductId.AndroidId));
    }
    // Without a subscription, the activated text and the price button keep their current state.
    if (!subscription) return;
    const bool active = TilvaroUserData::Instance().SubscriptionData.IsSubscriptionActivated(subscription->Id);
    if (engine::GameObject* activated = txtActivated.Get()) activated->SetActive(active);
    if (engine::GameObject* price = btnPrice.Get()) price->SetActive(!active);
}

void UIShopItemSubscription::OnBuy() {
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    const engine::GameObject* activated = txtActivated.Get();
    // The tap is tracked only while the activated text isn't visible, so a player who already
    // subscribes isn't counted. The screen opens in both cases.
    if (activated == nullptr || !activated->ActiveInHierarchy())
        if (AnalyticController* analytics = AnalyticController::Instance())
            analytics->OnTapSubscriptionButton(Design::Subscription::GetTrackingId(),
                                               TilvaroUserData::Instance().SecuredData.JourneyLevel);
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    auto data = std::make_shared<UISubscription::Data>();
    data->Place = "shop";
    // The overlay's data can outlive this row, so the callback must not hold a plain pointer to
    // it.
    engine::Weak<UIShopItemSubscription> self = this;
    data->OnBuySuccessful = [self] {
        if (UIShopItemSubscription* offer = self.Get()) offer->OnBuySuccessful();
    };
    ui->ShowUIGroupOverlay<UISubscription>(data);
}

void UIShopItemSubscription::OnBuySuccessful() { onBoughtSuccessful.Invoke(); }

engine::Event<>::Id UIShopItemSubscription::RegisterOnBoughtSuccessful(std::function<void()> callback) {
    return onBoughtSuccessful.Add(std::move(callback));
}

void UIShopItemSubscription::UnregisterOnBoughtSuccessful(engine::Event<>::Id id) { onBoughtSuccessful.Remove(id); }
