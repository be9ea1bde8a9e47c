#pragma once

#include "foundation/design/CouponType.h"
#include "foundation/design/PlaceId.h"

#include <string>

namespace Design {

struct Coupon {
    std::string Id;
    CouponType Type = CouponType::None;
    // The discount or bonus fraction: 0.4 is 40 %.
    float CouponValue = 0;
    PlaceId PlaceApply = PlaceId::Shop;
    std::string Icon;
};

} // namespace Design
