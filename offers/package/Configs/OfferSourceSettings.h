#pragma once

#include "offers/package/Configs/OfferRewardGroup.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Pemrak::ExternalOffers::Configs {

// The remote settings of one offer source ("<source>_offer_config").
struct OfferSourceSettings {
    std::string SourceId;
    bool IsEnabled = true;
    // 0: never inactive.
    int32_t InactiveDays = 0;
    // 0: no cap.
    int32_t MaxCountPerSession = 0;
    std::optional<std::string> CtaLink;
    std::map<std::string, std::string> EventCtaLinks;
    std::vector<OfferRewardGroup> RewardGroups;

    // The first group listing `eventId`; none for an empty id.
    const OfferRewardGroup* GetRewardGroup(const std::string& eventId) const;
};

} // namespace Pemrak::ExternalOffers::Configs
