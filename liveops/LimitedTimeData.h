#pragma once

#include "foundation/time/DateTime.h"

namespace InGameEvents {

// The end of an event popup's countdown, in UTC.
struct LimitedTimeData {
    DateTime EndTime;
};

} // namespace InGameEvents
