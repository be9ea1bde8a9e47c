#pragma once

#include <cstdint>

namespace RemoteConfigs {

struct BoosterConfig {
    // Blocks the shake booster removes.
    int32_t ShakeBlastedBlocks = 5;
};

} // namespace RemoteConfigs
