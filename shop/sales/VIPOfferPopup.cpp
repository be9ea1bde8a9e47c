/*
 * Runs a popup that opens and closes through one shared input check and shows the subscription
 * either as owned or at the store's price. Awake wires the button and sets the terms panels; each
 * accepted Show then refreshes the texts and the button. The widgets are weak references, tested
 * for null before use.
 */
#include "shop/sales/VIPOfferPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/audio/UIFeedback.h"
#include "shell/input/InputManager.h"
#include "shop/IAPDataManager.h"
#include "shop/IAPManager.h"
#include "shop/ui/ShopTexts.h"
#include "shop/ui/UIIapPriceTexts.h"

namespace {

// Without an input manager the gate is open. The press effect plays only once the input has been
// let through, so a refused tap plays none.
bool GateAllows() {
    Corvend::InputManager* gate = Corvend::InputManager::Instance();
    if (gate != nullptr && !gate->canInput(0.25f, true)) return false;
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return true;
}

} // namespace

void VIPOfferPopup::Awake() {
    if (engine::Button* buy = btnBuy.Get()) {
        engine::Weak<VIPOfferPopup> self = this;
        buy->OnClick.Add([self] {
            if (VIPOfferPopup* popup = self.Get()) popup->BuyVIPOffer();
        });
    }
    FillStoreName();
    if (engine::GameObject* android = pnlTermsAndroid.Get()) android->SetActive(true);
    if (engine::GameObject* ios = pnlTermsIos.Get()) ios->SetActive(false);
}

void VIPOfferPopup::FillStoreName() {
    engine::Text* text = txtExplanation.Get();
    if (text == nullptr) return;
    std::string explanation = text->GetText();
    // Only the first "{0}" is replaced. A text without one is set back unchanged, so repeated
    // calls do no harm.
    if (auto at = explanation.find("{0}"); at != std::string::npos) explanation.replace(at, 3, "Google");
    text->SetText(explanation);
}

void VIPOfferPopup::Show(std::shared_ptr<UIGroupData>, std::function<void()> onCompleted) {
    if (!GateAllows()) return;
    // The given data is dropped. A refused show has already returned, and onCompleted is then not
    // passed on.
    UIGroup::Show(nullptr, std::move(onCompleted));
    // The text follows the language, which brings its "{0}" back.
    FillStoreName();
    engine::Button* buy = btnBuy.Get();
    engine::Text* price = txtPrice.Get();
    if (IAPDataManager::IsVipUser()) {
        if (price != nullptr) price->SetText(ShopTexts::Get("txtVip_Purchased", Purchased));
        if (buy != nullptr) buy->SetInteractable(false);
        return;
    }
    IAPManager* store = IAPManager::Registered();
    // Without a registered store or the product's data, price and button stay as they were.
    if (store != nullptr && store->GetProductMetadata(IAPDataManager::VIPOffer.Id)) {
        if (price != nullptr) price->SetText(UIIapPriceTexts::PriceOf(IAPDataManager::VIPOffer.Id) + ShopTexts::Get("txtVip_PerWeek", PerWeekSuffix));
        if (buy != nullptr) buy->SetInteractable(true);
    }
}

void VIPOfferPopup::Hide() {
    // With IsOpen tested first, hiding a closed popup neither asks the gate nor plays the effect.
    if (!IsOpen() || !GateAllows()) return;
    UIGroup::Hide();
}
