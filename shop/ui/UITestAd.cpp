/*
 * Stands in for a full-screen ad: it pauses the game, counts down, then lets the player close it
 * and reports whether a reward was earned. The stored close callback marks an ad as running, and
 * Update does nothing without it. Each Present pauses, and both Finish and OnDestroy resume before
 * they answer, so the caller always continues with its own time scale and sound restored.
 */
#include "shop/ui/UITestAd.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/input/InputManager.h"
#include "shop/ui/ShopTexts.h"

#include <cmath>
#include <string>

namespace {

using Format = sdk::AdMediationSdk::AdFormat;

std::string FormatName(Format format) {
    switch (format) {
    case Format::AppOpen: return ShopTexts::Get("txtTestAd_AppOpen", "APP OPEN AD");
    case Format::Rewarded: return ShopTexts::Get("txtTestAd_Rewarded", "REWARDED AD");
    // Formats without a title of their own use the interstitial one.
    case Format::Banner:
    case Format::Interstitial: break;
    }
    return ShopTexts::Get("txtTestAd_Interstitial", "INTERSTITIAL AD");
}

} // namespace

void UITestAd::Present(const sdk::LocalAdMediation::Presentation& ad, std::function<void(bool rewarded)> onClose) {
    // The ad shown before is over: a second full-screen ad takes its place.
    if (close) Finish(false);
    close = std::move(onClose);
    format = ad.Format;
    remaining = format == Format::Rewarded ? RewardedSeconds : CloseDelaySeconds;
    if (engine::Text* text = txtFormat.Get()) text->SetText(FormatName(format));
    // Hidden until Update sees the countdown reach zero.
    if (engine::Button* button = btnClose.Get()) button->GetGameObject().SetActive(false);
    GetGameObject().SetActive(true);
    PauseGame();
    // Run at once so the countdown text is right from the start, not left over from the previous
    // ad.
    Update();
}

bool UITestAd::CanClose() const { return close != nullptr && remaining <= 0; }

void UITestAd::Update() {
    if (!close) return;
    // Unscaled time is needed because PauseGame sets the time scale to 0, and a scaled countdown
    // would never end.
    if (remaining > 0) remaining -= GetRuntime().Time().UnscaledDeltaTime();
    engine::Text* countdown = txtCountdown.Get();
    if (remaining > 0) {
        // Rounded up, so 2.3 seconds left reads "3" and the text never shows 0 while the button is
        // still hidden.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining)));
        if (countdown != nullptr)
            countdown->SetText(format == Format::Rewarded
                                   ? ShopTexts::Format("txtTestAd_RewardIn", "Reward in {0}", seconds)
                                   : ShopTexts::Format("txtTestAd_CloseIn", "You can close this ad in {0}", seconds));
        return;
    }
    if (countdown != nullptr)
        countdown->SetText(format == Format::Rewarded ? ShopTexts::Get("txtTestAd_RewardEarned", "Reward earned!")
                                                      : std::string());
    if (engine::Button* button = btnClose.Get()) button->GetGameObject().SetActive(true);
}

void UITestAd::OnClose() {
    if (!CanClose()) return;
    // Reached only after the full countdown, so a rewarded ad closed here has earned its reward.
    // Other formats answer false.
    Finish(format == Format::Rewarded);
}

void UITestAd::Finish(bool rewarded) {
    // The callback is taken out first and called last, so it may present the next ad without that
    // one being hidden or resumed by this call.
    std::function<void(bool)> answer = std::move(close);
    close = nullptr;
    ResumeGame();
    GetGameObject().SetActive(false);
    if (answer) answer(rewarded);
}

void UITestAd::PauseGame() {
    // A second pause would save the paused values, time scale 0 and both buses muted, as the state
    // to return to.
    if (paused) return;
    paused = true;
    engine::Time& time = GetRuntime().Time();
    timeScaleBefore = time.TimeScale();
    time.SetTimeScale(0);
    engine::AudioSystem& audio = engine::AudioSystem::Shared();
    musicMutedBefore = audio.IsBusMuted(engine::AudioBus::Music);
    effectsMutedBefore = audio.IsBusMuted(engine::AudioBus::Effects);
    audio.SetBusMuted(engine::AudioBus::Music, true);
    audio.SetBusMuted(engine::AudioBus::Effects, true);
    // The ad stands where a phone's own ad screen would, outside the game's touch
    // gate: the tap that brought it closed the gate on game time, which stands still now.
    if (Corvend::InputManager* gate = Corvend::InputManager::Registered())
        if (engine::EventSystem* events = gate->GetEventSystem(); events != nullptr && !events->Enabled()) {
            events->SetEnabled(true);
            // Set only if the events were off, so ResumeGame leaves them alone when the ad didn't
            // open them.
            eventsOpenedForAd = true;
        }
}

void UITestAd::ResumeGame() {
    if (!paused) return;
    paused = false;
    GetRuntime().Time().SetTimeScale(timeScaleBefore);
    engine::AudioSystem& audio = engine::AudioSystem::Shared();
    // Returns to the saved states and doesn't simply unmute, so music the player had already muted
    // stays muted.
    audio.SetBusMuted(engine::AudioBus::Music, musicMutedBefore);
    audio.SetBusMuted(engine::AudioBus::Effects, effectsMutedBefore);
    // Back to the gate's state: it reopens on its own once game time runs again.
    if (!eventsOpenedForAd) return;
    eventsOpenedForAd = false;
    Corvend::InputManager* gate = Corvend::InputManager::Registered();
    // Uses the gate's current flag, not the value from before the ad, since it may have changed
    // meanwhile.
    if (engine::EventSystem* events = gate != nullptr ? gate->GetEventSystem() : nullptr)
        events->SetEnabled(Corvend::InputManager::isTouchAvailable);
}

// An ad destroyed while open still resumes the game and answers without a reward. Otherwise time
// would stay stopped and the caller would wait forever.
void UITestAd::OnDestroy() {
    std::function<void(bool)> answer = std::move(close);
    close = nullptr;
    ResumeGame();
    if (answer) answer(false);
}
