/*
 * Copies shop items, matches coupons to them and formats discounted prices.
 */
#include "shop/ShopItemOffer.h"

#include "foundation/design/RemoteShopItem.h"

#include <cmath>

std::shared_ptr<Design::ShopItem> ShopItemOffer::CopyOf(const Design::ShopItem& item) {
    // Copying through the base type would slice a RemoteShopItem.
    if (const auto* remote = dynamic_cast<const Design::RemoteShopItem*>(&item))
        return std::make_shared<Design::RemoteShopItem>(*remote);
    return std::make_shared<Design::ShopItem>(item);
}

bool ShopItemOffer::Allows(const Design::ShopItem& item, const Design::Coupon& coupon) {
    const int32_t bits = static_cast<int32_t>(coupon.Type);
    // Coupon bits 2 against allowed bits 6 leave 0 and pass; bits 1 leave 1 and fail.
    return (bits & ~item.CouponTypeAllowed) == 0;
}

std::string ShopItemOffer::WholePrice(float discount, int32_t value) {
    // A discount of 0.25 on 999 gives 749.25, shown as "749".
    const double price = (1.0 - static_cast<double>(discount)) * static_cast<double>(value);
    if (!(price > 0)) return "Free";
    return std::to_string(static_cast<int64_t>(std::trunc(price)));
}
