#pragma once

#include "foundation/design/Coupon.h"
#include "foundation/design/ShopItem.h"

#include <cstdint>
#include <memory>
#include <string>

// What every widget that offers a shop item shares: its own copy of the
// item, whether a coupon applies to it, and a price in the game's own money.
class ShopItemOffer {
public:
    // A copy that keeps a LiveOps item's own kind (and so its marks).
    static std::shared_ptr<Design::ShopItem> CopyOf(const Design::ShopItem& item);
    // Every type bit of the coupon is one the item allows.
    static bool Allows(const Design::ShopItem& item, const Design::Coupon& coupon);
    // (1 - discount) x value, truncated; "Free" at 0 or less.
    static std::string WholePrice(float discount, int32_t value);
};
