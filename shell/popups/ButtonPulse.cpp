/*
 * Starts a scale tween after a delay that ignores game time scale; the weak reference keeps a late
 * call from touching a destroyed component.
 */
#include "shell/popups/ButtonPulse.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"

void ButtonPulse::OnEnable() {
    engine::Weak<ButtonPulse> self(this);
    GetRuntime().GetScheduler().After(
        StartDelay,
        [self] {
            if (ButtonPulse* pulse = self.Get()) pulse->Pulse();
        },
        engine::TimeKind::Unscaled, LifeToken());
}

void ButtonPulse::Pulse() {
    // A yoyo loop goes one way, so 8 loops make 4 pulses and end at the starting scale.
    engine::Tweens::Scale(GetGameObject(), endValue, duration).SetLoops(Loops, engine::LoopType::Yoyo);
}
