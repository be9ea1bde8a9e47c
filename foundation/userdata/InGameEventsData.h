/*
 * Wraps a list of event records that carry no fields.
 */
#pragma once

#include "foundation/userdata/EventTrackedData.h"

#include <vector>

struct InGameEventsData {
    std::vector<EventTrackedData> InGameEvents;
};
