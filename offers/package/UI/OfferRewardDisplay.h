#pragma once

#include "engine/ui/Sprite.h"

#include <cstdint>

namespace Pemrak::ExternalOffers::UI {

// One reward row of a popup: the item's picture and amount.
struct OfferRewardDisplay {
    engine::Sprite Icon;
    int64_t Amount = 0;
};

} // namespace Pemrak::ExternalOffers::UI
