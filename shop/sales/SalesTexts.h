#pragma once

#include "foundation/design/ShopItem.h"

// The sales popups' texts in the player's language, over the shop's table.
class SalesTexts {
public:
    // The title from "txtShopItem_<id>" and the popup descriptions from
    // "txtShopItem_<id>_popup_<n>" (n from 1), keeping the English where the
    // table has none; the marks of the rewards stay in them.
    static void LocalizePopup(Design::ShopItem& item);
};
