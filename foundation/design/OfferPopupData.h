#pragma once

#include <cstdint>

namespace Design {

// When the promotion popup first shows and how many games later it repeats.
struct OfferPopupData {
    int32_t ClassicPlaytimesActive = 0;
    int32_t JourneyLevelActive = 0;
    int32_t RepeatAfterGameplays = 0;
};

} // namespace Design
