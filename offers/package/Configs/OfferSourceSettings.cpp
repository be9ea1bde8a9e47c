/*
 * Searches the reward groups in order for an event. The result points into RewardGroups, so
 * changing that vector can leave it dangling.
 */
#include "offers/package/Configs/OfferSourceSettings.h"

#include <algorithm>

namespace Pemrak::ExternalOffers::Configs {

const OfferRewardGroup* OfferSourceSettings::GetRewardGroup(const std::string& eventId) const {
    if (eventId.empty()) return nullptr;
    for (const OfferRewardGroup& group : RewardGroups)
        if (std::find(group.EventIds.begin(), group.EventIds.end(), eventId) != group.EventIds.end()) return &group;
    return nullptr;
}

} // namespace Pemrak::ExternalOffers::Configs
