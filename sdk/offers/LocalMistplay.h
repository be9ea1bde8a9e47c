#pragma once

#include "engine/core/HookSlot.h"
#include "sdk/offers/MistplaySdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// The loyalty-rewards SDK for one machine. The launch answers the setting
// "LocalEligible" (settings/mistplay.json, default false) on the next frame.
// The meter and the milestone screen are placeholders drawn by whoever fills
// Presenter; the player's taps on them come back through TapMeter, TapInstall
// and TapLater and become the SDK's events. Every call and event is appended
// to the journal mistplay.jsonl in the data folder.
class LocalMistplay final : public MistplaySdk, public std::enable_shared_from_this<LocalMistplay> {
public:
    struct View {
        bool MeterShown = false;
        bool MilestoneShown = false;
        // Percent of the screen from its left and top edges; the SDK's own corner until the game moves it.
        float StickerX = 8;
        float StickerY = 4;
    };

    // Told of every change of what shows, with the stand-in to send taps to.
    static inline engine::HookSlot<void(LocalMistplay& sdk)> Presenter{"LocalMistplay::Presenter", "offers"};

    // Without `eligible`, the setting decides.
    explicit LocalMistplay(std::optional<bool> eligible = std::nullopt);

    void SubscribeEvents(std::function<void(const std::string&)> handler) override { events = std::move(handler); }
    engine::Task<bool> LaunchAsync() override;
    void Close() override;
    void Show() override;
    void ShowMilestoneScreen() override;
    void SetStickerPosition(float x, float y) override;

    // The player's taps on the drawn placeholders.
    void TapMeter();
    void TapInstall();
    void TapLater();

    const View& Current() const { return view; }
    bool Eligible() const { return eligible; }

private:
    void Emit(const std::string& eventId);
    void Journal(const std::string& call);
    void Present();

    bool eligible = false;
    bool launched = false;
    View view;
    std::function<void(const std::string&)> events;
};

} // namespace sdk
