/*
 * Refreshes the base offer, then sets its buy button's visibility.
 */
#include "shop/ui/UINoAdsShopItem.h"

#include "shop/IAPDataManager.h"

void UINoAdsShopItem::UpdateUI(const Design::Coupon* coupon) {
    UIShopItem::UpdateUI(coupon);
    SetBuyShown(!IAPDataManager::IsDisableAds());
}
