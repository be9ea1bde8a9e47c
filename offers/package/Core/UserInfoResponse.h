/*
 * Carries one backend answer as plain data: the lists start empty, while the optional strings keep
 * an absent value apart from an empty one.
 */
#pragma once

#include "offers/package/Core/ActiveEventData.h"
#include "offers/package/Core/EligibleReward.h"

#include <optional>
#include <string>
#include <vector>

namespace Pemrak::ExternalOffers::Core {

// What "GetUserData" answered for this device.
struct UserInfoResponse {
    std::vector<ActiveEventData> ActiveEvents;
    std::vector<EligibleReward> EligibleRewards;
    std::optional<std::string> NetworkId;
    std::optional<std::string> AssetToken;
};

} // namespace Pemrak::ExternalOffers::Core
