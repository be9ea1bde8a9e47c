#pragma once

#include "foundation/userdata/SubscriptionMultiplier.h"

#include <string_view>
#include <vector>

// The lifetime score multiplier (at least 1) and one multiplier per held
// subscription that grants one. Operations change memory only; the caller saves.
struct ScoreMultiplierData {
    float LifeTimeMultiplier = 1;
    std::vector<::SubscriptionMultiplier> SubscriptionMultiplierData;

    // What every score formula multiplies by: the largest of the lifetime value
    // and the held subscriptions' values.
    float Multiplier() const;

    // Sets the subscription's value, adding an entry when it has none.
    void ActiveSubscriptionMultiplier(std::string_view subscriptionId, float multiplier);
    // Removes the subscription's entry, if any.
    void DeactiveSubscriptionMultiplier(std::string_view subscriptionId);
};
