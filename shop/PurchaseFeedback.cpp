/*
 * Calls each hook if it is installed and otherwise does nothing, apart from the notice, which has
 * its log fallback. Reset empties all four slots, after which the calls act as before
 * installation.
 */
#include "shop/PurchaseFeedback.h"

#include "engine/core/Log.h"

void PurchaseFeedback::Wait() {
    if (ShowWaitOverlay) ShowWaitOverlay();
}

void PurchaseFeedback::EndWait() {
    if (HideWaitOverlay) HideWaitOverlay();
}

void PurchaseFeedback::Notice(const std::string& text) {
    if (ShowNotice) ShowNotice(text);
    else engine::Log::Info("[PurchaseFeedback] " + text);
}

void PurchaseFeedback::ShopButtonChanged() {
    if (RefreshShopButton) RefreshShopButton();
}

void PurchaseFeedback::Reset() {
    ShowWaitOverlay = nullptr;
    HideWaitOverlay = nullptr;
    ShowNotice = nullptr;
    RefreshShopButton = nullptr;
}
