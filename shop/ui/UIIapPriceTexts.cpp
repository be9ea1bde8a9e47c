/*
 * Fills an offer's price labels from the registered IAPManager. With a discount product the main
 * label shows the discount's price and the full-price label the regular one.
 */
#include "shop/ui/UIIapPriceTexts.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "shop/IAPManager.h"

std::string UIIapPriceTexts::PriceOf(const std::string& productId) {
    IAPManager* store = IAPManager::Registered();
    if (store == nullptr) return {};
    auto metadata = store->GetProductMetadata(productId);
    return metadata ? metadata->LocalizedPriceString : std::string();
}

void UIIapPriceTexts::SetProductId(const std::string& productId, const std::string& productIdDiscount) {
    // An empty product id is logged and leaves the labels as they were.
    if (productId.empty()) {
        engine::Log::Error("[UIIapPriceTexts] Product id is empty");
        return;
    }
    engine::Text* price = txtPrice.Get();
    engine::GameObject* fullPanel = pnlFullPrice.Get();
    if (productIdDiscount.empty()) {
        // Hides the panel so a full price from an earlier discount does not stay visible.
        if (fullPanel != nullptr) fullPanel->SetActive(false);
        if (price != nullptr) price->SetText(PriceOf(productId));
        return;
    }
    if (price != nullptr) price->SetText(PriceOf(productIdDiscount));
    if (engine::Text* full = txtFullPrice.Get()) full->SetText(PriceOf(productId));
    if (fullPanel != nullptr) fullPanel->SetActive(true);
}
