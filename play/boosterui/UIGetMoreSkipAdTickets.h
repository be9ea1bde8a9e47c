#pragma once

#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
} // namespace engine

// Sends a player without enough skip-ad tickets to the shop's ticket bundles.
class UIGetMoreSkipAdTickets : public UIGroup {
public:
    static constexpr const char* FocusItemId = "huge_skip_bundle";
    static constexpr float PopDuration = 0.3f;

    struct Data : UIGroupData {
        // The screen it was opened from, for analytics.
        std::string OpenFrom;
        // The run's tracking name; none outside a run.
        std::optional<std::string> GameMode;
        // Runs once: when this popup closes, or when the shop opened from it closes.
        std::function<void()> OnHide;
    };

    engine::Weak<engine::Button> btnGoToShop;
    engine::Weak<engine::Button> btnHide;
    // The panel that pops in when the popup opens; optional.
    engine::Weak<engine::GameObject> pnlPopup;
    std::shared_ptr<Data> cachedData;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    // Only while shown: closes, then runs OnHide once.
    void Hide() override;
    void OnGoToShop();

private:
    std::function<void()> TakeOnHide();
};
