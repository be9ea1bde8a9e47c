#pragma once

#include <functional>
#include <string>

// What the purchase flows show the player: the wait overlay while the store
// answers, a short notice afterwards, and the shop button's coupon badge. The
// screens install these at start-up; until then the notice is only logged.
class PurchaseFeedback {
public:
    static inline std::function<void()> ShowWaitOverlay;
    static inline std::function<void()> HideWaitOverlay;
    static inline std::function<void(const std::string& text)> ShowNotice;
    static inline std::function<void()> RefreshShopButton;

    static void Wait();
    static void EndWait();
    static void Notice(const std::string& text);
    static void ShopButtonChanged();
    static void Reset();
};
