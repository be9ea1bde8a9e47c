#pragma once

#include "foundation/userdata/KeyValueInt.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Uses of LiveOps message eligibility the game has taken and the service has
// not yet confirmed, by message instance id; they count against the message
// across restarts. An entry lowered to 0 or less is removed. Nothing saves.
struct KinoaInAppMessageDataCache {
    std::vector<KeyValueInt> InboxMessageEligibilityDebt;

    void AddInboxMessageEligibilityDebt(std::string_view messageInstanceId, int32_t debt);
    // Without an entry nothing happens.
    void ReduceInboxMessageEligibilityDebt(std::string_view messageInstanceId, int32_t debt);
    // 0 without an entry.
    int32_t GetInboxMessageEligibilityDebt(std::string_view messageInstanceId) const;
};
