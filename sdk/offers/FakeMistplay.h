#pragma once

#include "sdk/core/CallRecorder.h"
#include "sdk/core/FakeScript.h"
#include "sdk/offers/MistplaySdk.h"

namespace sdk {

// Records "SubscribeEvents", "LaunchAsync", "Close", "Show",
// "ShowMilestoneScreen" and "SetStickerPosition" {x, y}. The launch answers by
// its script with Eligible (a failure faults the task with the reason); Close
// throws CloseError when set. SimulateEvent delivers an SDK event.
class FakeMistplay final : public MistplaySdk {
public:
    void SubscribeEvents(std::function<void(const std::string&)> handler) override;
    engine::Task<bool> LaunchAsync() override;
    void Close() override;
    void Show() override { Calls.Record("Show"); }
    void ShowMilestoneScreen() override { Calls.Record("ShowMilestoneScreen"); }
    void SetStickerPosition(float x, float y) override { Calls.Record("SetStickerPosition", {{"x", x}, {"y", y}}); }

    void SimulateEvent(const std::string& eventId) {
        if (Handler) Handler(eventId);
    }

    bool Eligible = true;
    std::string CloseError;
    std::function<void(const std::string&)> Handler;
    CallRecorder Calls;
    FakeScript Script;
};

} // namespace sdk
