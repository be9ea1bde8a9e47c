/*
 * Matches eligible rewards against configured groups in two passes. The first indexes reward ids
 * by source and event id, the second visits each group once and looks up all its events in that
 * index.
 */
#include "offers/package/Flow/OfferRewardGrouping.h"

#include <map>
#include <set>
#include <stdexcept>

namespace Pemrak::ExternalOffers::Flow {

std::vector<OfferRewardGrant> OfferRewardGrouping::BuildGrants(const Configs::OffersRemoteConfig* config,
                                                               const std::vector<EligibleReward>* rewards,
                                                               const std::function<void(const EligibleReward&)>& onUnconfigured) {
    if (config == nullptr) throw std::invalid_argument("config");
    std::vector<OfferRewardGrant> grants;
    if (rewards == nullptr || rewards->empty()) return grants;
    std::map<std::pair<std::string, std::string>, std::string> rewardIds;
    // If two rewards share a source and event id, the later reward id replaces the earlier one.
    for (const EligibleReward& reward : *rewards) rewardIds[{reward.Source, reward.EventId}] = reward.RewardId;

    std::set<const Configs::OfferRewardGroup*> handled;
    for (const EligibleReward& reward : *rewards) {
        const Configs::OfferRewardGroup* group = config->GetRewardGroup(reward.Source, reward.EventId);
        if (group == nullptr || group->Rewards.empty()) {
            if (onUnconfigured) onUnconfigured(reward);
            continue;
        }
        // Groups are told apart by address, so a group of three events met through three rewards
        // is still granted once.
        if (!handled.insert(group).second) continue;
        std::vector<std::string> claimIds;
        bool complete = true;
        for (const std::string& eventId : group->EventIds) {
            auto found = rewardIds.find({reward.Source, eventId});
            if (found == rewardIds.end()) {
                complete = false;
                break;
            }
            claimIds.push_back(found->second);
        }
        // Claim ids follow the group's event order, and its last event names the grant.
        if (complete) grants.emplace_back(reward.Source, group->EventIds.back(), group->Rewards, std::move(claimIds));
    }
    return grants;
}

} // namespace Pemrak::ExternalOffers::Flow
