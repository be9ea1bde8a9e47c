#pragma once

#include "foundation/BlockID.h"

#include <cstdint>
#include <string>

// One saved cell as read back from a row text.
struct BlockSaveData {
    ::BlockID BlockID = ::BlockID::Empty;
    std::string BlockSpriteTag;
    int32_t MaxHp = 0;
    int32_t Hp = 0;
    // The hive a Hive cell belongs to; empty for every other cell.
    std::string HiveId;

    bool operator==(const BlockSaveData&) const = default;
};
