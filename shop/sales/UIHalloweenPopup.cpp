/*
 * Sells one event item in a popup. Showing with data looks the item up and keeps a copy, which a
 * later show without data and the buy button both use. Without an item the popup does not open and
 * its completion callback is not called.
 */
#include "shop/sales/UIHalloweenPopup.h"

#include "engine/core/Log.h"
#include "foundation/design/DesignData.h"
#include "services/AnalyticsManager.h"
#include "shell/audio/UIFeedback.h"
#include "shop/PurchaseHandler.h"
#include "shop/ui/UIIapPriceTexts.h"

void UIHalloweenPopup::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    if (auto given = std::dynamic_pointer_cast<Data>(data)) {
        // Dropped first, so an unknown id ends in the error below instead of selling the previous
        // item.
        shopItem.reset();
        Design::DesignData* design = Design::DesignData::Instance();
        if (design != nullptr && design->EventPopupShopItemData)
            if (const Design::ShopItem* found = design->EventPopupShopItemData->GetItemById(given->EventPopupShopItemId))
                shopItem = std::make_shared<Design::ShopItem>(*found);
    }
    if (!shopItem) {
        engine::Log::Error("Not found ShopItem for HalloweenPopup");
        return;
    }
    if (UIIapPriceTexts* price = uiPrice.Get()) price->SetProductId(shopItem->AndroidProductId, {});
    UIGroup::Show(nullptr, std::move(onCompleted));
    AnalyticsManager::LogEvent("Halloween_IAP_shown");
}

void UIHalloweenPopup::OnClickBuy() {
    AnalyticsManager::LogEvent("Halloween_IAP_clicks");
    if (!shopItem) {
        engine::Log::Error("Not found ShopItem");
        return;
    }
    if (Corvend::UIFeedback* feedback = Corvend::UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    // The purchase may finish after the popup is gone; a failed one leaves it open.
    engine::Weak<UIHalloweenPopup> self = this;
    PurchaseHandler::PurchaseItem(*shopItem, PurchasePlace, nullptr, [self](bool bought) {
        if (!bought) return;
        if (UIHalloweenPopup* popup = self.Get()) popup->Hide();
    });
}
