/*
 * Holds the coupons and the rules for offering them; lookups return pointers into Coupons, which
 * resizing that vector can invalidate.
 */
#pragma once

#include "foundation/design/Coupon.h"
#include "foundation/design/CouponPresentConfig.h"

#include <string_view>
#include <vector>

namespace Design {

class CouponData {
public:
    std::vector<Coupon> Coupons;
    std::vector<CouponPresentConfig> CouponPresentConfigs;

    Coupon* GetCouponById(std::string_view id);
    const Coupon* GetCouponById(std::string_view id) const;
};

} // namespace Design
