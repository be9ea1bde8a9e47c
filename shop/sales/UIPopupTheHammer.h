#pragma once

#include "shop/sales/UIPopupShopItem.h"

// The single-offer popup that always offers "hammer", whatever data it is shown with.
class UIPopupTheHammer : public UIPopupShopItem {
public:
    static constexpr const char* ShopItemId = "hammer";

    void UpdateCacheData(std::shared_ptr<UIGroupData> data) override;
};
