#pragma once

#include "foundation/userdata/KeyValueInt.h"

#include <vector>

// Uses of LiveOps message eligibility not yet confirmed by the service, by message instance id.
struct KinoaInAppMessageDataCache {
    std::vector<KeyValueInt> InboxMessageEligibilityDebt;
};
