#pragma once

#include <cstdint>
#include <string>

// How often one coupon offer occasion (UniqueId) was shown.
struct CouponShowedData {
    std::string UniqueId;
    std::string CouponId;
    int32_t ShowedTimes = 0;
};
