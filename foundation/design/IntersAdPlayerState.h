#pragma once

#include <cstdint>

namespace Design {

// What the interstitial gate needs of the player record.
struct IntersAdPlayerState {
    // The next journey level to play.
    int32_t JourneyLevel = 1;
    // Finished classic games.
    int32_t ClassicPlaytimes = 0;
};

} // namespace Design
