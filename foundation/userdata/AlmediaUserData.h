#pragma once

// A partner reward flag: set once when the reward is granted, never cleared.
struct AlmediaUserData {
    bool HasClaimedReward = false;
};
