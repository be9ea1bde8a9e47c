/*
 * Passes the popups' requests on to whichever functions are installed in the slots and falls back
 * when a slot is empty. Wrappers that take a completion callback still run it in the fallback, so
 * a caller waiting for an answer gets one.
 */
#include "play/boosterui/BoosterUIHooks.h"

#include "engine/core/Log.h"

// Afterwards each wrapper below takes its fallback until a function is installed again.
void BoosterUIHooks::Reset() {
    GetProductMetadata = nullptr;
    PurchaseItem = nullptr;
    ShowShop = nullptr;
    LogEvent = nullptr;
    OnTapBuyIap = nullptr;
}

std::optional<sdk::StoreSdk::ProductMetadata> BoosterUIHooks::CallGetProductMetadata(const std::string& productId) {
    if (!GetProductMetadata) return std::nullopt;
    return GetProductMetadata(productId);
}

void BoosterUIHooks::CallPurchaseItem(const Design::ShopItem& shopItem, const std::string& purchasePlace,
                                      const Design::Coupon* coupon, std::function<void(bool)> onCompleted) {
    if (PurchaseItem) {
        PurchaseItem(shopItem, purchasePlace, coupon, std::move(onCompleted));
        return;
    }
    // `onCompleted` is moved from only in the branch that returns, so it is still intact here; it
    // may itself be empty, hence the test.
    engine::Log::Error("[BoosterUIHooks] PurchaseItem: no purchase flow for " + shopItem.Id);
    if (onCompleted) onCompleted(false);
}

void BoosterUIHooks::CallShowShop(const std::string& focusItemId, std::function<void()> onHide) {
    if (ShowShop) {
        ShowShop(focusItemId, std::move(onHide));
        return;
    }
    engine::Log::Warning("[BoosterUIHooks] ShowShop: no shop screen for " + focusItemId);
    if (onHide) onHide();
}

void BoosterUIHooks::CallLogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (LogEvent) LogEvent(eventName, parameters);
}

void BoosterUIHooks::CallOnTapBuyIap(const std::string& iapName, int currentLevelId) {
    if (OnTapBuyIap) OnTapBuyIap(iapName, currentLevelId);
}
