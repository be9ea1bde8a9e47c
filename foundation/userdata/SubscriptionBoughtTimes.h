/*
 * Pairs a subscription id with the number of times it was bought.
 */
#pragma once

#include <cstdint>
#include <string>

struct SubscriptionBoughtTimes {
    std::string SubscriptionId;
    int32_t Times = 0;
};
