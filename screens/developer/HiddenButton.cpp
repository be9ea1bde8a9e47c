/*
 * Counts taps on a button and runs the stored actions once HiddenTrigger reports a full series.
 * The permission is asked in Start, before binding, and again at every tap, so withdrawing it
 * later stops the counting too.
 */
#include "screens/developer/HiddenButton.h"

#if TILVARO_DEVELOPER

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/config/GameConfigController.h"
#include "foundation/time/DeviceClock.h"

bool HiddenButton::IsAllowed() const {
    // No config controller yet counts as not allowed.
    return GameConfigController::HasInstance() && GameConfigController::Instance()->enableCheatButton;
}

void HiddenButton::Start() {
    if (!IsAllowed()) return;
    if (!button) button = GetGameObject().GetComponent<engine::Button>();
    click.Bind(button.Get(), [this] { OnTap(); });
}

void HiddenButton::SyncTrigger() {
    // The public settings are copied before each use of the trigger, so a value changed between
    // two taps applies to the next one.
    trigger.tapsToActive = tapsToActive;
    trigger.resetTime = resetTime;
    trigger.resetTapsAfterActive = resetTapsAfterActive;
}

void HiddenButton::OnTap() {
    if (!IsAllowed()) return;
    SyncTrigger();
    if (!trigger.Tap(DeviceClock::LocalNow())) return;
    // A copy: an action may change the list.
    const std::vector<std::function<void()>> actions = buttonEvent;
    for (const auto& action : actions)
        if (action) action();
}

void HiddenButton::ResetTaps() {
    SyncTrigger();
    trigger.ResetTaps();
}

#endif
