#pragma once

#include "foundation/utils/EnumNames.h"

#include <cstdint>

namespace Design {

// How an item is paid for; only real money exists.
enum class PriceId : int32_t {
    IAP = 0,
};

} // namespace Design

template <>
struct EnumNames<Design::PriceId> {
    static constexpr std::array<std::pair<Design::PriceId, std::string_view>, 1> Entries{{{Design::PriceId::IAP, "IAP"}}};
};
