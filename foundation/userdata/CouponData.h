#pragma once

#include "foundation/design/PlaceId.h"

#include <string>

// One coupon the player owns and the shop place it applies to.
struct CouponData {
    std::string CouponId;
    Design::PlaceId PlaceApply = Design::PlaceId::Shop;
};
