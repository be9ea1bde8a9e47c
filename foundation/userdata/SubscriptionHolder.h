#pragma once

#include "foundation/userdata/SubscriptionUserData.h"

#include <vector>

// The subscriptions the player has held, at most one entry per subscription id.
struct SubscriptionHolder {
    std::vector<SubscriptionUserData> ActiveSubscriptions;
};
