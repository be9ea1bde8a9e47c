#pragma once

#include "offers/OfferRewardEntry.h"

#include <string>
#include <vector>

namespace Pemrak::ExternalOffers::Configs {

// A set of backend events that together earn one reward (most often one event).
struct OfferRewardGroup {
    std::vector<std::string> EventIds;
    std::vector<OfferRewardEntry> Rewards;
};

} // namespace Pemrak::ExternalOffers::Configs
