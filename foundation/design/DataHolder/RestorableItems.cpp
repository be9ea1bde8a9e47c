/*
 * Scans the rules in list order, so the first of duplicate ids answers.
 */
#include "foundation/design/DataHolder/RestorableItems.h"

namespace Design::DataHolder {

const Structures::RestorableItem* RestorableItems::Get(ItemId id) const {
    for (const auto& item : items)
        if (item.Id == id) return &item;
    return nullptr;
}

} // namespace Design::DataHolder
