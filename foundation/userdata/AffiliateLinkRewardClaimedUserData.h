#pragma once

// The link offers' reward flags: set once when granted, never cleared.
struct AffiliateLinkRewardClaimedUserData {
    bool HasClaimedVybsReward = false;
    bool HasClaimedFluentReward = false;
};
