/*
 * Finds items by id with a linear scan; returned pointers go stale once Items reallocates.
 */
#include "foundation/design/ShopItemData.h"

namespace Design {

ShopItem* ShopItemData::GetItemById(std::string_view id) {
    for (ShopItem& item : Items)
        if (item.Id == id) return &item;
    return nullptr;
}

const ShopItem* ShopItemData::GetItemById(std::string_view id) const {
    return const_cast<ShopItemData*>(this)->GetItemById(id);
}

} // namespace Design
