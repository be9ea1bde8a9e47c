/*
 * Holds how many claims have been counted for one coupon id.
 */
#pragma once

#include <cstdint>
#include <string>

struct CouponClaimedData {
    std::string CouponId;
    int32_t ClaimedTimes = 0;
};
