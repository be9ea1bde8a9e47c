#pragma once

#include <string>

// The score multiplier one subscription grants while it is held.
struct SubscriptionMultiplier {
    std::string SubscriptionId;
    float Multiplier = 0;
};
