#pragma once

#include "shop/sales/UIPopupShopItem.h"

// The single-offer popup in its second layout (a large picture above the lines).
class UIPopupShopItemCustom1 : public UIPopupShopItem {};
