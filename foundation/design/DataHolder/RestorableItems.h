#pragma once

#include "foundation/ItemId.h"
#include "foundation/design/Structures/RestorableItem.h"

#include <vector>

namespace Design::DataHolder {

// The refill rules of the design data.
class RestorableItems {
public:
    RestorableItems() = default;
    explicit RestorableItems(std::vector<Structures::RestorableItem> items) : items(std::move(items)) {}

    // The rule for the id; null when it has none.
    const Structures::RestorableItem* Get(ItemId id) const;

private:
    std::vector<Structures::RestorableItem> items;
};

} // namespace Design::DataHolder
