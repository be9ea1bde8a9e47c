#pragma once

#include "foundation/ItemId.h"

#include <vector>

// Shows the rewards the external offers granted in the rewards popup. Rewards
// that arrive while no screen of the game is up (during loading) wait for the
// next home or level-map screen, so the player always sees what was granted.
class OfferRewardsNotice {
public:
    static void Show(const std::vector<Design::Item>& items);
    // Called when a home or level-map screen starts.
    static void ShowPending();
    static void Reset();
};
