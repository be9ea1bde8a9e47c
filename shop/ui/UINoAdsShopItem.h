#pragma once

#include "shop/ui/UIShopItem.h"

// The ad-removal offer: its buy button shows only while the player still sees ads.
class UINoAdsShopItem : public UIShopItem {
public:
    void UpdateUI(const Design::Coupon* coupon) override;
};
