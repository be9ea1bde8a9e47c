/*
 * Asks the player to approve or cancel a store product and passes the choice to a callback. The
 * pending callback doubles as the open state: Present sets it, and Answer or OnDestroy takes it
 * away, so it can't be called twice.
 */
#include "shop/ui/UIStoreSheet.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/audio/UIFeedback.h"

void UIStoreSheet::Present(const sdk::StoreSdk::Product& product, std::function<void(bool approved)> onDecided) {
    // One sheet at a time: an earlier one still open is cancelled.
    if (decide) Answer(false);
    decide = std::move(onDecided);
    const auto& metadata = product.Metadata;
    // Falls back to the product id when the store gives no localized title.
    if (engine::Text* title = txtTitle.Get())
        title->SetText(metadata.LocalizedTitle.empty() ? product.Definition.Id : metadata.LocalizedTitle);
    if (engine::Text* price = txtPrice.Get()) price->SetText(metadata.LocalizedPriceString);
    GetGameObject().SetActive(true);
}

bool UIStoreSheet::IsShowing() const { return GetGameObject().ActiveInHierarchy() && decide != nullptr; }

void UIStoreSheet::Answer(bool approved) {
    // The callback is taken out and the sheet hidden before the call, so a callback that presents
    // another product isn't cancelled or hidden afterwards.
    std::function<void(bool)> answer = std::move(decide);
    decide = nullptr;
    if (!answer) return;
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    GetGameObject().SetActive(false);
    answer(approved);
}

void UIStoreSheet::OnDestroy() {
    std::function<void(bool)> answer = std::move(decide);
    decide = nullptr;
    if (answer) answer(false);
}
