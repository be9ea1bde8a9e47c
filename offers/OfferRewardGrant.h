#pragma once

#include "offers/OfferRewardEntry.h"

#include <string>
#include <vector>

namespace Pemrak::ExternalOffers {

// A complete reward the external-offers package hands to the game to grant.
class OfferRewardGrant {
public:
    OfferRewardGrant(std::string source, std::string eventId, std::vector<OfferRewardEntry> items,
                     std::vector<std::string> claimIds = {})
        : Source(std::move(source)), EventId(std::move(eventId)), Items(std::move(items)), ClaimIds(std::move(claimIds)) {}

    std::string Source;
    // The last event id of the reward group.
    std::string EventId;
    std::vector<OfferRewardEntry> Items;
    // The backend reward ids the grant covers; read by the package's confirmation.
    std::vector<std::string> ClaimIds;

    std::string RewardId() const { return Source + "." + EventId; }
};

} // namespace Pemrak::ExternalOffers
