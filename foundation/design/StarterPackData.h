#pragma once

#include "foundation/ItemId.h"

#include <cstdint>
#include <vector>

namespace Design {

// The one-time bundle offered for a limited time once the player has played enough.
struct StarterPackData {
    int32_t ClassicPlaytimesActive = 0;
    int32_t JourneyLevelActive = 0;
    // Hours the offer runs.
    float LimitedTime = 0;
    std::vector<Item> RewardItems;
};

} // namespace Design
