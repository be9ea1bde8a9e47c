#pragma once

#include <cstdint>

namespace RemoteConfigs {

// When the play screen praises a move.
struct GameplayFeedbackSystemConfig {
    bool EnableCombo = true;
    bool EnablePerformance = true;
    // Lines cleared at once from which performance feedback starts.
    int32_t FeedbackThreshold = 2;
    // Lines cleared at once from which particles are added.
    int32_t FeedbackParticleThreshold = 3;
};

} // namespace RemoteConfigs
