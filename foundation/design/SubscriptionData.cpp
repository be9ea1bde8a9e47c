/*
 * Finds subscriptions by linear search, returning pointers into Items that last only until that
 * vector reallocates or the element moves, and null without a match.
 */
#include "foundation/design/SubscriptionData.h"

namespace Design {

Subscription* SubscriptionData::GetItemById(std::string_view id) {
    for (Subscription& item : Items)
        if (item.Id == id) return &item;
    return nullptr;
}

Subscription* SubscriptionData::GetItemByProductId(std::string_view productId) {
    for (Subscription& item : Items)
        if (item.WeeklyProductId.AndroidId == productId || item.MonthlyProductId.AndroidId == productId) return &item;
    return nullptr;
}

} // namespace Design
