#pragma once

#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
}

// What both gem popups share: they open only past the touch gate, and their
// close button waits 0.75 s, then for the interstitial unless ads are removed.
class GemPopup : public UIGroup {
public:
    static constexpr float BlockSeconds = 0.25f;
    static constexpr double CloseDelay = 0.75;
    static constexpr const char* EnableCloseInvoke = "EnableClose";

    engine::Weak<engine::Button> btnClose;

    // Refused by the touch gate, the popup stays closed and `onCompleted` never runs.
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;

private:
    void SetCloseInteractable(bool value);
};
