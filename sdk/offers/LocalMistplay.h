#pragma once

#include "sdk/offers/MistplaySdk.h"

namespace sdk {

// The partner app does not exist on a desktop: the launch answers "not
// eligible" on the next frame and the meter never shows.
class LocalMistplay final : public MistplaySdk {
public:
    void SubscribeEvents(std::function<void(const std::string&)> handler) override { events = std::move(handler); }
    engine::Task<bool> LaunchAsync() override;
    void Close() override {}
    void Show() override {}
    void ShowMilestoneScreen() override {}
    void SetStickerPosition(float x, float y) override {}

private:
    std::function<void(const std::string&)> events;
};

} // namespace sdk
