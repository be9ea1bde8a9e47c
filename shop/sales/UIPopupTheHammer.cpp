/*
 * Hands a show's data on with its offered item set to "hammer".
 */
#include "shop/sales/UIPopupTheHammer.h"

void UIPopupTheHammer::UpdateCacheData(std::shared_ptr<UIGroupData> data) { CacheWithFixedItem(std::move(data), ShopItemId); }
