#pragma once

#include <cstdint>

namespace RemoteConfigs {

// From when interstitials may show: a journey level, or else a number of
// finished classic games. Both 0 holds nothing back.
struct IntersAdConfig {
    int32_t ShowAtJourneyLevel = 0;
    int32_t ShowAtClassicPlayTimes = 0;
};

} // namespace RemoteConfigs
