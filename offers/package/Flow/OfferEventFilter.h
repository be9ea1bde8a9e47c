/*
 * Declares a filter without state: one static call takes the configuration and the events and
 * returns a new list, leaving the input untouched.
 */
#pragma once

#include "offers/package/Configs/OffersRemoteConfig.h"
#include "offers/package/Core/ActiveEventData.h"

#include <functional>
#include <vector>

namespace Pemrak::ExternalOffers::Flow {

// Keeps the active events the configuration can reward.
class OfferEventFilter {
public:
    // Either pointer may be null and the callback may be empty.
    static std::vector<ActiveEventData> Configured(const Configs::OffersRemoteConfig* config,
                                                   const std::vector<ActiveEventData>* events,
                                                   const std::function<void(const ActiveEventData&)>& onUnconfigured);
};

} // namespace Pemrak::ExternalOffers::Flow
