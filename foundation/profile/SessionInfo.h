/*
 * Carries the result of counting one session; a duration is zero when its moment is unknown.
 */
#pragma once

#include "foundation/time/TimeSpan.h"

namespace Corvend {

struct SessionInfo {
    int currentSessionCount = 0;
    int currentSessionOfDay = 0;
    TimeSpan durationSinceLastAccessed{};
    TimeSpan durationSinceFirstTimeAccessed{};
};

} // namespace Corvend
