/*
 * Keeps the subscription multipliers by id and works out the one that applies. Activation
 * overwrites an existing entry instead of adding a second, which is why removal can stop at the
 * first match.
 */
#include "foundation/userdata/ScoreMultiplierData.h"

#include <algorithm>
#include <string>

float ScoreMultiplierData::Multiplier() const {
    // The largest value wins and nothing is multiplied together: a lifetime value of 1 with
    // entries of 2 and 1.5 gives 2.
    float largest = LifeTimeMultiplier;
    // A value that is not a number (a damaged file) never wins.
    for (const auto& entry : SubscriptionMultiplierData)
        if (entry.Multiplier > largest) largest = entry.Multiplier;
    return largest;
}

void ScoreMultiplierData::ActiveSubscriptionMultiplier(std::string_view subscriptionId, float multiplier) {
    for (auto& entry : SubscriptionMultiplierData) {
        if (entry.SubscriptionId == subscriptionId) {
            entry.Multiplier = multiplier;
            return;
        }
    }
    SubscriptionMultiplierData.push_back({std::string(subscriptionId), multiplier});
}

void ScoreMultiplierData::DeactiveSubscriptionMultiplier(std::string_view subscriptionId) {
    auto found = std::find_if(SubscriptionMultiplierData.begin(), SubscriptionMultiplierData.end(),
                              [&](const auto& entry) { return entry.SubscriptionId == subscriptionId; });
    if (found != SubscriptionMultiplierData.end()) SubscriptionMultiplierData.erase(found);
}
