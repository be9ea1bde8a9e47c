#pragma once

#include "engine/core/Object.h"
#include "foundation/GameMode.h"
#include "play/board/GameOverReason.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIGroupData.h"

#include <functional>
#include <memory>

namespace engine {
class Text;
}

// The end screen of journey and daily runs.
class GameOver : public UIGroup {
public:
    class Data : public UIGroupData {
    public:
        GameOverReason Reason = GameOverReason::GRID_FILLED;
        ::GameMode GameMode = ::GameMode::Mode9x9Normal;
    };

    static constexpr const char* ShareText = "Let's play this wonderful block puzzle game #tilvaro";
    static constexpr double ReplayWaitSeconds = 0.1;
    static constexpr float ContinueBlockSeconds = 1.0f;
    static constexpr const char* ReplayRoutineName = "Replay";

    engine::Weak<engine::Text> txtScore;
    engine::Weak<engine::Text> txtIQ;
    engine::Weak<engine::Text> txtBestCombo;
    engine::Weak<engine::Text> txtBestScore;
    int rewardAmount = 0;
    Data data;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    // Shows the run's counters and books the profile's best score and level for `mode`.
    void SetGameData(GameOverReason reason, ::GameMode mode);

    void OnHomeButtonPressed();
    void OnReplayButtonPressed();
    void OnShareButtonPressed();
    void OnContinueButtonPressed();
    // Adds `rewardAmount` gems; bound to the screen's animation, no code calls it.
    void ShowRewardAnimation();
};
