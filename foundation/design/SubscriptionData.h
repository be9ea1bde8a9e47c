#pragma once

#include "foundation/design/Subscription.h"

#include <string_view>
#include <vector>

namespace Design {

class SubscriptionData {
public:
    std::vector<Subscription> Items;

    Subscription* GetItemById(std::string_view id);
    // The first subscription whose weekly or monthly Android product id matches.
    Subscription* GetItemByProductId(std::string_view productId);
};

} // namespace Design
