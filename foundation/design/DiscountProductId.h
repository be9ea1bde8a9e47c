#pragma once

#include <string>

namespace Design {

// The store product sold instead of an item's own when the named coupon applies.
struct DiscountProductId {
    std::string CouponId;
    std::string iOSProductId;
    std::string AndroidProductId;
    const std::string& GetProductId() const { return AndroidProductId; }
};

} // namespace Design
