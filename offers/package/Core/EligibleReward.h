#pragma once

#include <string>

namespace Pemrak::ExternalOffers {

// A reward the backend holds for this device, claimed by its id.
struct EligibleReward {
    std::string RewardId;
    std::string Source;
    std::string EventId;

    bool operator==(const EligibleReward&) const = default;
};

} // namespace Pemrak::ExternalOffers
