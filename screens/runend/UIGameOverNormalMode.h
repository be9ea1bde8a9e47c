#pragma once

#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The classic mode's game-over screen with replay and share.
class UIGameOverNormalMode : public UIGroup {
public:
    static constexpr const char* ShareText = "Let's play this wonderful quellin game #quellin";
    static constexpr double ReplayWaitSeconds = 0.1;
    static constexpr const char* ReplayRoutineName = "Replay";

    engine::Weak<engine::Text> txtIQ;
    engine::Weak<engine::Text> txtBestCombo;
    engine::Weak<engine::Text> txtScore;
    engine::Weak<engine::Text> txtBestScore;
    // Shown when the run beat the mode's best; the best's label then reads "NEW BEST!".
    engine::Weak<engine::GameObject> newBestMark;
    engine::Weak<engine::Text> txtBestLabel;

    // Fills the texts from the run's counters, then shows; `data` is not used.
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void OnHomeButtonPressed();
    void OnReplayButtonPressed();
    void OnShareButtonPressed();
    static void ShowPromotionPopup();
};
