#pragma once

#include "foundation/ItemId.h"
#include "foundation/userdata/LimitedTimeData.h"

#include <cstdint>
#include <string>

namespace UserDataPack::Structures {

// One item that refills by itself over trusted time, such as hearts.
struct RestorableItemData {
    Design::ItemId ItemId = Design::ItemId::Heart;
    int32_t Amount = 0;
    // Date text; empty until the first refill check.
    std::string LastRestoreTime;
    LimitedTimeData InfiniteModeData;

    // Adds what the time since the last refill earned, by the design's refill
    // rule, up to its threshold; the part of an interval already elapsed
    // carries over. True when a refill step ran.
    bool UpdateItemAmount();
};

} // namespace UserDataPack::Structures
