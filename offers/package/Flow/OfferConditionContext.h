#pragma once

#include "offers/package/Configs/OffersRemoteConfig.h"
#include "offers/package/Flow/OfferCallValue.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Pemrak::ExternalOffers::Flow {

// What the popup conditions look at.
struct OfferConditionContext {
    const Configs::OffersRemoteConfig& Config;
    const OfferCallData& Data;
    // Infinity when no popup was shown yet in this process.
    double SecondsSinceLastShow = std::numeric_limits<double>::infinity();

    bool HasData(const std::string& key) const { return Data.count(key) > 0; }
    // False (value 0) for a missing or null value, text that is no decimal 32-bit number, or another kind.
    bool TryGetInt(const std::string& key, int32_t& value) const;
};

} // namespace Pemrak::ExternalOffers::Flow
