#pragma once

#include "engine/tasks/Task.h"
#include "offers/package/Core/AttributionInfo.h"
#include "offers/package/Core/UserInfoResponse.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pemrak::ExternalOffers::Core {

// The seam to the offers backend.
class IExternalOffersTransport {
public:
    virtual ~IExternalOffersTransport() = default;
    // Fails when the call fails; none when the backend answered nothing usable as a response.
    virtual engine::Task<std::optional<UserInfoResponse>> GetUserDataAsync(const std::string& adid,
                                                                           const std::optional<AttributionInfo>& attribution) = 0;
    // An empty list completes at once without a call.
    virtual engine::Task<engine::Unit> NotifyRewardClaimedAsync(const std::string& adid,
                                                                const std::vector<std::string>& rewardIds,
                                                                std::optional<int32_t> daysSinceInstall) = 0;
};

} // namespace Pemrak::ExternalOffers::Core
