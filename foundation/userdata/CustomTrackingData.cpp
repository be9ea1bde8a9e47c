#include "foundation/userdata/CustomTrackingData.h"

#include <string>

void CustomTrackingData::AddShopItemBoughtTimes(std::string_view shopItemId, bool isInAppPurchase) {
    for (ShopItemBoughtTimes& entry : ShopItemBoughtTimesData) {
        if (entry.ShopItemId == shopItemId) {
            ++entry.Times;
            return;
        }
    }
    ShopItemBoughtTimesData.push_back({std::string(shopItemId), 1, isInAppPurchase});
}
