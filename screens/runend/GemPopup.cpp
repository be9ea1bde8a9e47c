/*
 * Opens a gem popup with its close button dead, then wakes the button in two steps: a delayed
 * invoke, then the interstitial callback.
 */
#include "screens/runend/GemPopup.h"

#include "engine/ui/Button.h"
#include "screens/runend/RunEndServices.h"
#include "screens/runend/RunEndSupport.h"
#include "shell/input/InputManager.h"

void GemPopup::Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) {
    if (!RunEndSupport::GateAllows()) return;
    if (Corvend::InputManager* gate = Corvend::InputManager::Instance()) gate->DisableTouchForDelay(BlockSeconds);
    RunEndSupport::PressFeedback();
    UIGroup::Show(std::move(data), std::move(onCompleted));
    SetCloseInteractable(false);
    engine::Weak<GemPopup> self(this);
    // Showing the popup again within the delay drops the pending wake-up, so the button waits the
    // full time once more.
    CancelInvoke(EnableCloseInvoke);
    Invoke(EnableCloseInvoke, CloseDelay, [self] {
        RunEndServices::AfterInterstitial([self] {
            if (GemPopup* popup = self.Get()) popup->SetCloseInteractable(true);
        });
    });
}

void GemPopup::SetCloseInteractable(bool value) {
    if (engine::Button* close = btnClose.Get()) close->SetInteractable(value);
}
