/*
 * Extends the win screen with an occasional ad and a Next button that is held back by a countdown.
 * Each show either counts as one without an ad or requests one, and sets the delay to match; the
 * countdown then runs that delay down and reveals the button. The ad callbacks steer the running
 * countdown just by writing the shared delay. Hiding or disabling the screen stops the countdown.
 */
#include "screens/runend/UIWinWithAd.h"

#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/schedule/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/utils/Utils.h"
#include "screens/ads/UINativeAdView.h"
#include "screens/runend/RunEndServices.h"
#include "shop/GMAImmersiveAdPlacement.h"

void UIWinWithAd::Awake() {
    UIWin::Awake();
    if (engine::GameObject* placement = adPlacement.Get())
        renderingCam = Utils::GetRenderingCamera(placement->GetTransform());
}

void UIWinWithAd::Show(std::shared_ptr<UIGroupData>, std::function<void()> onCompleted) {
    UIWin::Show(nullptr, std::move(onCompleted));
    if (engine::Button* next = nextButton.Get()) next->GetGameObject().SetActive(false);

    const int frequency = RunEndServices::CallLevelEndScreenFrequency();
    // With a frequency of 2 the first two shows go without an ad, raising the count to 1 and then
    // 2; the third requests one. Only an ad that was shown resets the count, so after a failure
    // the next show tries again. A frequency of 0 requests an ad on every show.
    if (showStackCount < frequency) {
        delayShowNextButton = DelayWithoutAd;
        ++showStackCount;
    } else {
        engine::GameObject* placement = adPlacement.Get();
        if (placement != nullptr) placement->SetActive(true);
        UINativeAdView* card = placement != nullptr ? placement->GetComponent<UINativeAdView>() : nullptr;
        if (card != nullptr) card->ShowLoading();
        engine::Weak<UINativeAdView> shownCard(card);
        // The ad takes the placement's place as it is now.
        Column.Restack();
        // Set before the request, so a callback that answers at once has the last word on the
        // delay.
        delayShowNextButton = DelayWaitingForAd;
        engine::Weak<UIWinWithAd> self(this);
        engine::Weak<GMAImmersiveAdPlacement> slot =
            placement ? placement->GetComponent<GMAImmersiveAdPlacement>() : nullptr;
        RunEndServices::CallShowCanvasAd(
            Placement, placement != nullptr ? &placement->GetTransform() : nullptr, renderingCam.Get(),
            [self, slot, shownCard] {
                if (GMAImmersiveAdPlacement* tag = slot.Get()) tag->OnAdLoaded();
                if (UINativeAdView* shown = shownCard.Get()) shown->ShowAd();
                if (UIWinWithAd* screen = self.Get()) {
                    // The button comes one second after the ad appears, whatever was left of the
                    // 2.5 second wait. If the wait had already run out, the button is out and this
                    // value starts no new countdown.
                    screen->delayShowNextButton = DelayAfterAdShown;
                    screen->showStackCount = 0;
                }
            },
            [self, slot, shownCard] {
                if (GMAImmersiveAdPlacement* tag = slot.Get()) tag->OnAdFailedToLoad(GMAImmersiveAdPlacement::NoAdShown);
                if (UINativeAdView* shown = shownCard.Get()) shown->ShowFailed();
                // Nothing is left to wait for, so a running countdown ends on its next step.
                if (UIWinWithAd* screen = self.Get()) screen->delayShowNextButton = 0;
            });
    }
    StartCountdown();
}

void UIWinWithAd::Hide() {
    // A second call on a closed screen must not reach the base hide or the placement again.
    if (!IsOpen()) return;
    StopCountdown();
    UIWin::Hide();
    if (engine::GameObject* placement = adPlacement.Get()) {
        // A placement with its own ad component hides itself through it; a plain one is simply
        // deactivated.
        if (GMAImmersiveAdPlacement* tag = placement->GetComponent<GMAImmersiveAdPlacement>()) tag->Hide();
        else placement->SetActive(false);
    }
}

void UIWinWithAd::OnDisable() {
    StopCountdown();
    if (RunEndServices::CallHasImmersiveAds()) RunEndServices::CallRequestCanvasAd(Placement);
}

bool UIWinWithAd::CountdownRunning() const { return IsRoutineRunning(countdown); }

void UIWinWithAd::StartCountdown() {
    // Stopping first keeps a single countdown per screen; two would both subtract from the same
    // delay and halve the wait.
    StopCountdown();
    if (!GetGameObject().ActiveInHierarchy()) return;
    // The delay is read anew each frame, so the ad's answers act at once.
    countdown = StartRoutine(CountdownName, [](UIWinWithAd* screen) -> engine::Routine {
        while (screen->delayShowNextButton > 0) {
            co_await engine::EndOfFrame();
            screen->delayShowNextButton -= screen->GetRuntime().Time().DeltaTime();
        }
        screen->ShowNextButton();
    }(this));
}

void UIWinWithAd::StopCountdown() {
    StopRoutine(CountdownName);
    countdown = {};
}

void UIWinWithAd::ShowNextButton() {
    engine::Button* next = nextButton.Get();
    if (next == nullptr) return;
    engine::GameObject& object = next->GetGameObject();
    object.SetActive(true);
    // A pop still running from an earlier show would keep writing the scale, so it is ended before
    // the button is set to half size and grown to full.
    engine::Tweens::KillTweensOf(object);
    object.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::Tweens::Scale(object, 1.0f, NextButtonPopSeconds);
}
