#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One subscription the player has held; dates are date texts.
struct SubscriptionUserData {
    std::string SubscriptionId;
    // The current billing period as the store reported it.
    std::string ActiveDate;
    std::string ExpiredDate;
    // The moment up to which periodic rewards have been paid.
    std::string LastTimeReward;
    // The store receipt of the period; another receipt marks a new period.
    std::string Receipt;
    bool IsActivated = false;
    // Whole days elapsed towards the next reward and not yet paid.
    int32_t UnRewardRemainDays = 0;

    // Info lines, each starting with `prefix`. The receipt is shown by its
    // length only: it is the player's purchase token.
    void PrintDebug(std::string_view prefix) const;
};
