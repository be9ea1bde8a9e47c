#pragma once

#include "engine/tasks/Task.h"

#include <functional>
#include <string>

namespace sdk {

// The loyalty-rewards SDK (Mistplay's progress meter) as the game calls it.
// Event ids and answers arrive on the main thread.
class MistplaySdk {
public:
    virtual ~MistplaySdk() = default;
    virtual void SubscribeEvents(std::function<void(const std::string& eventId)> handler) = 0;
    // True when the player is eligible.
    virtual engine::Task<bool> LaunchAsync() = 0;
    virtual void Close() = 0;
    virtual void Show() = 0;
    virtual void ShowMilestoneScreen() = 0;
    virtual void SetStickerPosition(float x, float y) = 0;
};

} // namespace sdk
