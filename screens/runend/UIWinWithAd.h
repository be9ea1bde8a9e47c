#pragma once

#include "screens/runend/UIWin.h"

namespace engine {
class Button;
class Camera;
} // namespace engine

// The win screen with an immersive ad placement and a Next button that comes
// once the ad had its time.
class UIWinWithAd : public UIWin {
public:
    static constexpr const char* Placement = "level_complete";
    static constexpr float DelayWithoutAd = 0.5f;
    static constexpr float DelayWaitingForAd = 2.5f;
    static constexpr float DelayAfterAdShown = 1.0f;
    static constexpr float NextButtonPopSeconds = 0.15f;
    static constexpr const char* CountdownName = "ShowNextButton";

    engine::Weak<engine::Button> nextButton;
    engine::Weak<engine::GameObject> adPlacement;
    engine::Weak<engine::Camera> renderingCam;
    float delayShowNextButton = 0;
    // Wins shown without an ad since the last one; lives as long as the screen.
    int showStackCount = 0;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    // Only while shown: the framework's hide, and the ad placement goes.
    void Hide() override;

    bool CountdownRunning() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void StartCountdown();
    void StopCountdown();
    void ShowNextButton();

    engine::RoutineHandle countdown;
};
