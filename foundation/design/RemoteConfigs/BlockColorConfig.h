#pragma once

#include <cstdint>

namespace RemoteConfigs {

struct BlockColorConfig {
    int32_t MinColor = 3;
    // The highest block colour drawn for new blocks.
    int32_t MaxColor = 6;
};

} // namespace RemoteConfigs
