#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Design {

// When a coupon is offered: on these days since the first open, to players
// with this many purchases (0: only to players who never bought).
struct CouponPresentConfig {
    std::string CouponId;
    std::vector<int32_t> PresentDays;
    int32_t IapBoughtTimesRequirement = 0;
};

} // namespace Design
