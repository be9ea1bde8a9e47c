/*
 * Looks coupons up by linear scan; the first of duplicate ids wins.
 */
#include "foundation/design/CouponData.h"

namespace Design {

Coupon* CouponData::GetCouponById(std::string_view id) {
    for (Coupon& coupon : Coupons)
        if (coupon.Id == id) return &coupon;
    return nullptr;
}

const Coupon* CouponData::GetCouponById(std::string_view id) const {
    // The shared scan only reads, so nothing is modified through the cast.
    return const_cast<CouponData*>(this)->GetCouponById(id);
}

} // namespace Design
