#pragma once

#include "foundation/ItemId.h"
#include "foundation/design/IapProductId.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Design {

// A subscription sold weekly or monthly; its rewards are paid every interval.
struct Subscription {
    std::string Id;
    int32_t RewardIntervalDays = 0;
    IapProductId WeeklyProductId;
    IapProductId MonthlyProductId;
    // Store product type (2 for subscriptions).
    int32_t ProductType = 0;
    std::vector<Item> ItemsReward;

    // Analytics report every subscription under one name.
    static std::string GetTrackingId() { return "subscription"; }
};

} // namespace Design
