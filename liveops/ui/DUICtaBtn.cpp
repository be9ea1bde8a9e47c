/*
 * Chooses which face the call-to-action shows: the store price, the ad mark with the label, or the
 * label alone. The base class fills label and position first; this override only switches parts on
 * and off by click action.
 */
#include "liveops/ui/DUICtaBtn.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "liveops/KinoaDUIButtonData.h"
#include "shop/ui/UIIapPriceTexts.h"

namespace {
bool HasPrice(const InGameEvents::KinoaDUIButtonData& data) {
    // A discounted product takes precedence: with both ids set, only the discounted one's price
    // decides whether the price can be shown.
    const std::string shown = data.StoreDiscountProductId().empty() ? data.StoreProductId() : data.StoreDiscountProductId();
    return !UIIapPriceTexts::PriceOf(shown).empty();
}
} // namespace

void DUICtaBtn::SetData(const InGameEvents::KinoaDUIButtonData* data) {
    DUIBtn::SetData(data);
    if (data == nullptr) return;
    engine::Text* label = _btnText.Get();
    UIIapPriceTexts* price = _iapPriceTexts.Get();
    engine::GameObject* ads = _pnlAds.Get();
    // All three parts go off first, so nothing from an earlier event stays on beside the part
    // chosen below.
    if (label != nullptr) label->GetGameObject().SetActive(false);
    if (price != nullptr) price->GetGameObject().SetActive(false);
    if (ads != nullptr) ads->SetActive(false);
    if (data->ClickActionType == "ShowAd") {
        if (ads != nullptr) ads->SetActive(true);
        if (label != nullptr) label->GetGameObject().SetActive(true);
    } else if (data->ClickActionType == "Billing" && price != nullptr && HasPrice(*data)) {
        price->GetGameObject().SetActive(true);
        price->SetProductId(data->StoreProductId(), data->StoreDiscountProductId());
    } else if (label != nullptr) {
        // A product the store has no price for yet still reads as a button.
        label->GetGameObject().SetActive(true);
    }
}
