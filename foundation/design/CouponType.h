#pragma once

#include "foundation/utils/EnumNames.h"

#include <cstdint>

namespace Design {

// Bits of what a coupon does: sell the item's discount product, or add a bonus
// fraction to its rewards. Shop items allow a set of them.
enum class CouponType : int32_t {
    None = 0,
    DiscountPrice = 1,
    IncreaseReward = 2,
};

} // namespace Design

template <>
struct EnumNames<Design::CouponType> {
    static constexpr std::array<std::pair<Design::CouponType, std::string_view>, 3> Entries{{
        {Design::CouponType::None, "None"},
        {Design::CouponType::DiscountPrice, "DiscountPrice"},
        {Design::CouponType::IncreaseReward, "IncreaseReward"},
    }};
};
