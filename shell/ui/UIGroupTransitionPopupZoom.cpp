/*
 * Scales the content while the popup fades, with the completion callback attached to the fade; a
 * missing content panel skips only the scaling.
 */
#include "shell/ui/UIGroupTransitionPopupZoom.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

void UIGroupTransitionPopupZoom::Show(std::function<void()> onComplete) {
    KillRunningTweens();
    if (engine::GameObject* content = _pnlContent.Get()) {
        // Set before the tween is created, because the tween is given only its end value, 1.
        content->GetTransform().SetLocalScale({SmallScale, SmallScale, SmallScale});
        engine::Tweens::Scale(*content, 1.f, _duration).SetEase(_ease);
    }
    Fade(0, 1, std::move(onComplete));
}

void UIGroupTransitionPopupZoom::Hide(std::function<void()> onComplete) {
    KillRunningTweens();
    // No starting scale is set, unlike the fade, which restarts from alpha 1: a hide at scale 0.8
    // shrinks from 0.8 to 0.5.
    if (engine::GameObject* content = _pnlContent.Get())
        engine::Tweens::Scale(*content, SmallScale, _duration).SetEase(_ease);
    Fade(1, 0, std::move(onComplete));
}
