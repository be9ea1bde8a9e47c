#pragma once

#include "engine/tasks/Task.h"
#include "foundation/core/Common/Singleton.h"
#include "sdk/liveops/KinoaSdk.h"

#include <optional>

// Opens the LiveOps game session with the mirrored player state.
class KinoaGameSessionService : public Common::Singleton<KinoaGameSessionService> {
public:
    // Time-out 10 s, retry on connection errors only, exponential, at most 3 retries, 5 s to 60 s.
    sdk::KinoaSdk::NetworkConfiguration NetworkConfiguration{10, true, true, 3, 5, 60};
    bool IsSessionActive = false;

    // True when the session is open; an active session answers true at once.
    engine::Task<bool> OpenSessionAsync(std::optional<sdk::KinoaSdk::NetworkConfiguration> network = std::nullopt);
};
