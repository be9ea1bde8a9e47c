#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "sdk/ads/LocalAdMediation.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

// The full-screen test ad of the local ad stand-in: what kind of ad it is and
// a countdown, then a close button. The game under it is paused (no time, no
// sound) and resumes when it closes. A rewarded ad gives its reward when it
// is closed after its countdown.
class UITestAd : public engine::Component {
public:
    static constexpr double CloseDelaySeconds = 3;
    static constexpr double RewardedSeconds = 5;

    engine::Weak<engine::Text> txtFormat;
    engine::Weak<engine::Text> txtCountdown;
    engine::Weak<engine::Button> btnClose;

    void Present(const sdk::LocalAdMediation::Presentation& ad, std::function<void(bool rewarded)> close);
    bool IsShowing() const { return close != nullptr; }
    bool CanClose() const;
    void OnClose();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void PauseGame();
    void ResumeGame();
    void Finish(bool rewarded);

    std::function<void(bool)> close;
    sdk::AdMediationSdk::AdFormat format = sdk::AdMediationSdk::AdFormat::Interstitial;
    double remaining = 0;
    float timeScaleBefore = 1;
    bool musicMutedBefore = false;
    bool effectsMutedBefore = false;
    bool paused = false;
    bool eventsOpenedForAd = false;
};
