#pragma once

#include "foundation/userdata/SubscriptionMultiplier.h"

#include <vector>

// The lifetime score multiplier (at least 1) and one multiplier per subscription that grants one.
struct ScoreMultiplierData {
    float LifeTimeMultiplier = 1;
    std::vector<::SubscriptionMultiplier> SubscriptionMultiplierData;
};
