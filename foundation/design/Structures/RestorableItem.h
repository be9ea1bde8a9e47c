#pragma once

#include "foundation/ItemId.h"

#include <cstdint>

namespace Design::Structures {

// A refilling item: every whole RestoreTimeInSeconds of trusted time adds
// RestoreAmount, never above StopRestoreThreshold.
struct RestorableItem {
    ItemId Id = ItemId::Heart;
    int32_t RestoreTimeInSeconds = 0;
    int32_t RestoreAmount = 0;
    int32_t StopRestoreThreshold = 0;
};

} // namespace Design::Structures
