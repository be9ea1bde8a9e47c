#pragma once

#include "shop/sales/UIPopupShopItem.h"

// The single-offer popup that always offers "high_roller", whatever data it is shown with.
class UIPopupHighRoller : public UIPopupShopItem {
public:
    static constexpr const char* ShopItemId = "high_roller";

    void UpdateCacheData(std::shared_ptr<UIGroupData> data) override;
};
