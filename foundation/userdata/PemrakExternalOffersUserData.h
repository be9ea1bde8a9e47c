#pragma once

#include <string>
#include <vector>

// A partner reward flag: set once when the reward is granted, never cleared.
// GrantedRewardIds are the backend's claim ids already granted, kept (the
// latest MaxGrantedRewardIds) so a reward whose acknowledgement was lost is
// not granted again when the backend offers it once more.
struct PemrakExternalOffersUserData {
    static constexpr size_t MaxGrantedRewardIds = 500;

    bool HasClaimedAnyReward = false;
    std::vector<std::string> GrantedRewardIds;
};
