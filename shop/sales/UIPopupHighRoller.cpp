/*
 * Pins the single-offer popup to one fixed item at each show.
 */
#include "shop/sales/UIPopupHighRoller.h"

void UIPopupHighRoller::UpdateCacheData(std::shared_ptr<UIGroupData> data) { CacheWithFixedItem(std::move(data), ShopItemId); }
