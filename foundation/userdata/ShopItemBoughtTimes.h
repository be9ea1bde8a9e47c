#pragma once

#include <cstdint>
#include <string>

// Purchases of one shop item; IsInAppPurchase is fixed when the entry is made.
struct ShopItemBoughtTimes {
    std::string ShopItemId;
    int32_t Times = 0;
    bool IsInAppPurchase = false;
};
