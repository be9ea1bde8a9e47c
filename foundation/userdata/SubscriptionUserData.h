#pragma once

#include <cstdint>
#include <string>

// One subscription the player has held; dates are date texts.
struct SubscriptionUserData {
    std::string SubscriptionId;
    std::string ActiveDate;
    std::string ExpiredDate;
    std::string LastTimeReward;
    std::string Receipt;
    bool IsActivated = false;
    int32_t UnRewardRemainDays = 0;
};
