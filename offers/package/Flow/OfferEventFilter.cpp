/*
 * Splits active events by whether the remote configuration has a group with at least one reward
 * for their source and event id; matches are copied out in input order and the others go to the
 * callback.
 */
#include "offers/package/Flow/OfferEventFilter.h"

namespace Pemrak::ExternalOffers::Flow {

std::vector<ActiveEventData> OfferEventFilter::Configured(const Configs::OffersRemoteConfig* config,
                                                          const std::vector<ActiveEventData>* events,
                                                          const std::function<void(const ActiveEventData&)>& onUnconfigured) {
    std::vector<ActiveEventData> kept;
    // A missing configuration or list gives an empty result, and the callback hears nothing.
    if (config == nullptr || events == nullptr) return kept;
    for (const ActiveEventData& event : *events) {
        const Configs::OfferRewardGroup* group = config->GetRewardGroup(event.Source, event.EventId);
        if (group != nullptr && !group->Rewards.empty()) kept.push_back(event);
        else if (onUnconfigured) onUnconfigured(event);
    }
    return kept;
}

} // namespace Pemrak::ExternalOffers::Flow
