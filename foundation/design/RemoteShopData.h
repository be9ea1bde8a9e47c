#pragma once

#include "foundation/design/RemoteShopItem.h"

#include <vector>

namespace Design {

// The shop items delivered by the LiveOps service; replaced whole on each read.
class RemoteShopData {
public:
    std::vector<RemoteShopItem> Items;
};

} // namespace Design
