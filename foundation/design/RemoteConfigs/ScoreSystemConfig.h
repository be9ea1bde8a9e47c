#pragma once

#include <cstdint>

namespace RemoteConfigs {

// Journey scoring; remote values may change it.
struct ScoreSystemConfig {
    int32_t BaseScorePerLine = 100;
    bool EnableCombo = true;
    // Moves without a clear before the combo drops.
    int32_t MoveToResetCombo = 1;
    int32_t FullGridClearScore = 1000;
};

} // namespace RemoteConfigs
