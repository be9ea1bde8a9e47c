#pragma once

#include "engine/core/HookSlot.h"

#include <functional>
#include <string>

// What the purchase flows show the player: the wait overlay while the store
// answers, a short notice afterwards, and the shop button's coupon badge. The
// screens install these at start-up; until then the notice is only logged.
class PurchaseFeedback {
public:
    static inline engine::HookSlot<void()> ShowWaitOverlay{"PurchaseFeedback::ShowWaitOverlay", "screens"};
    static inline engine::HookSlot<void()> HideWaitOverlay{"PurchaseFeedback::HideWaitOverlay", "screens"};
    static inline engine::HookSlot<void(const std::string& text)> ShowNotice{"PurchaseFeedback::ShowNotice", "screens"};
    static inline engine::HookSlot<void()> RefreshShopButton{"PurchaseFeedback::RefreshShopButton", "screens"};

    static void Wait();
    static void EndWait();
    static void Notice(const std::string& text);
    static void ShopButtonChanged();
    static void Reset();
};
