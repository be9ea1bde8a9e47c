#pragma once

#include "engine/tasks/Task.h"
#include "foundation/core/Common/Singleton.h"
#include "sdk/liveops/InAppMessage.h"

#include <vector>

// LiveOps messaging: starts the SDK's messaging with in-app security on and
// hands every in-app message, in the order of its batch, to the in-game
// events; commands are ignored.
class KinoaMessagingService : public Common::Singleton<KinoaMessagingService> {
public:
    engine::Task<engine::Unit> InitializeAsync();
    void OnCommandReceived(const sdk::InAppMessage& message) {}
    void OnInAppReceived(const std::vector<sdk::InAppMessagePtr>& messages);
    bool IsInitialized() const { return initialized; }

    // Hands messages to the events manager, when there is one.
    static void Deliver(const std::vector<sdk::InAppMessagePtr>& messages);

private:
    bool initialized = false;
};
