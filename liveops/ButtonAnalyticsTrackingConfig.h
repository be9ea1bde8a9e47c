#pragma once

#include "services/AnalyticsParameters.h"

#include <string>

namespace InGameEvents {

// The analytics event one popup button sends when tapped.
struct ButtonAnalyticsTrackingConfig {
    std::string TrackingId;
    // "Always", "OnlyOne" or "OnlyFirstTimeShown"; anything else never sends.
    std::string Frequency;
    AnalyticsParameters Params;
};

} // namespace InGameEvents
