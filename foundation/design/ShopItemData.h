#pragma once

#include "foundation/design/ShopItem.h"

#include <string_view>
#include <vector>

namespace Design {

// A list of shop items: the shop itself, or the items sold by event popups.
class ShopItemData {
public:
    std::vector<ShopItem> Items;

    ShopItem* GetItemById(std::string_view id);
    const ShopItem* GetItemById(std::string_view id) const;
};

} // namespace Design
