/*
 * Pairs the coupon place enum with its text table; a new place needs an entry in both and a larger
 * array size.
 */
#pragma once

#include "foundation/utils/EnumNames.h"

#include <cstdint>

namespace Design {

// Where a coupon applies.
enum class PlaceId : int32_t {
    Shop = 0,
};

} // namespace Design

template <>
struct EnumNames<Design::PlaceId> {
    static constexpr std::array<std::pair<Design::PlaceId, std::string_view>, 1> Entries{{{Design::PlaceId::Shop, "Shop"}}};
};
