#pragma once

#include "offers/OfferRewardGrant.h"
#include "offers/package/Configs/OffersRemoteConfig.h"
#include "offers/package/Core/EligibleReward.h"

#include <functional>
#include <vector>

namespace Pemrak::ExternalOffers::Flow {

// Turns eligible rewards into grants, one per reward group whose every event
// has an eligible reward; incomplete groups wait for a later fetch.
class OfferRewardGrouping {
public:
    // Throws std::invalid_argument naming "config" without a configuration.
    static std::vector<OfferRewardGrant> BuildGrants(const Configs::OffersRemoteConfig* config,
                                                     const std::vector<EligibleReward>* rewards,
                                                     const std::function<void(const EligibleReward&)>& onUnconfigured);
};

} // namespace Pemrak::ExternalOffers::Flow
