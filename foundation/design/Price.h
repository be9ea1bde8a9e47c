#pragma once

#include "foundation/design/PriceId.h"

#include <cstdint>

namespace Design {

struct Price {
    PriceId Id = PriceId::IAP;
    // The list price in US cents; the store's localized price is what the player sees.
    int32_t Value = 0;
};

} // namespace Design
