#pragma once

#include "offers/package/Configs/OfferSourceSettings.h"
#include "offers/package/Configs/OffersAssetsSettings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Pemrak::ExternalOffers::Configs {

// The parsed "external_offers_config" with the settings of its sources. Built
// once at the package's start and only read afterwards.
struct OffersRemoteConfig {
    using LinkMap = std::map<std::string, std::string>;

    bool IsEnabled = true;
    // The source rotation, repeats kept.
    std::vector<std::string> OffersPattern;
    // In configuration order: the last entry is the last placement.
    std::vector<int32_t> LevelPlacements;
    int32_t RepeatEveryNLevels = 0;
    int32_t TimeBetweenOffersSeconds = 0;
    float CloseButtonDelaySeconds = 0;
    std::optional<OffersAssetsSettings> Assets;
    std::vector<OfferSourceSettings> Sources;

    const OfferSourceSettings* GetSource(const std::string& sourceId) const;
    const OfferRewardGroup* GetRewardGroup(const std::string& sourceId, const std::string& eventId) const;
    const std::vector<OfferRewardEntry>* GetRewards(const std::string& sourceId, const std::string& eventId) const;
    // Source id -> source link, "<source>.<event>" -> event link; none when there is no link at all.
    std::optional<LinkMap> BuildCtaLinks() const;
};

} // namespace Pemrak::ExternalOffers::Configs
