#pragma once

#include "engine/tasks/Task.h"
#include "foundation/core/Common/Singleton.h"
#include "liveops/KinoaPlayerState.h"

#include <nlohmann/json.hpp>

// Keeps the mirrored LiveOps player state: the server's copy when it has one,
// filled from the player record at start-up and changed in place after that.
class KinoaPlayerStateService : public Common::Singleton<KinoaPlayerStateService> {
public:
    // Never absent; replaced as a whole by the server copy or an operator's change.
    KinoaPlayerState PlayerState;

    engine::Task<engine::Unit> InitializeAsync();
    engine::Task<engine::Unit> GetPlayerStateAsync();
    // Copies the record into the state: level, tickets, permanent ad removal, boosters.
    void Populate();
    void OnPlayerStateChangedByOperator(const nlohmann::json& node);
};
