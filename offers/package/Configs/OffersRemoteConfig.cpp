/*
 * Answers lookups in the parsed offers configuration and flattens its links into one map. The
 * lookups build on each other, from source to reward group to rewards, and a miss at one step
 * comes back as null. The pointers lead into Sources, so they hold only while that vector is
 * unchanged.
 */
#include "offers/package/Configs/OffersRemoteConfig.h"

namespace Pemrak::ExternalOffers::Configs {

const OfferSourceSettings* OffersRemoteConfig::GetSource(const std::string& sourceId) const {
    if (sourceId.empty()) return nullptr;
    // With a repeated id the first source wins.
    for (const OfferSourceSettings& source : Sources)
        if (source.SourceId == sourceId) return &source;
    return nullptr;
}

const OfferRewardGroup* OffersRemoteConfig::GetRewardGroup(const std::string& sourceId, const std::string& eventId) const {
    const OfferSourceSettings* source = GetSource(sourceId);
    return source != nullptr ? source->GetRewardGroup(eventId) : nullptr;
}

const std::vector<OfferRewardEntry>* OffersRemoteConfig::GetRewards(const std::string& sourceId,
                                                                    const std::string& eventId) const {
    const OfferRewardGroup* group = GetRewardGroup(sourceId, eventId);
    return group != nullptr ? &group->Rewards : nullptr;
}

std::optional<OffersRemoteConfig::LinkMap> OffersRemoteConfig::BuildCtaLinks() const {
    std::optional<LinkMap> links;
    auto add = [&links](const std::string& key, const std::string& link) {
        if (key.empty() || link.empty()) return;
        // The map is created by the first usable link, so none means that not one was found.
        if (!links) links.emplace();
        (*links)[key] = link;
    };
    for (const OfferSourceSettings& source : Sources) {
        if (source.SourceId.empty()) continue;
        add(source.SourceId, source.CtaLink.value_or(""));
        // Event "e" of source "s" gets the key "s.e".
        for (const auto& [eventId, link] : source.EventCtaLinks) add(source.SourceId + "." + eventId, link);
    }
    return links;
}

} // namespace Pemrak::ExternalOffers::Configs
