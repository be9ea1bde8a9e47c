/*
 * Supplies the steps that popup transitions share: stopping tweens on the content and the popup,
 * and fading the popup's alpha with a callback at the end. KillRunningTweens has to come before
 * new tweens are started, as it acts on the same targets.
 */
#include "shell/ui/UIGroupTransition.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void UIGroupTransition::KillRunningTweens() {
    if (engine::GameObject* content = _pnlContent.Get()) engine::Tweens::KillTweensOf(*content);
    if (engine::CanvasGroup* popup = _pnlPopup.Get()) engine::Tweens::KillTweensOf(*popup);
}

void UIGroupTransition::Fade(float from, float to, std::function<void()> onComplete) {
    engine::CanvasGroup* popup = _pnlPopup.Get();
    // With no popup to fade, the callback runs at once, so a caller waiting for it still gets its
    // answer.
    if (popup == nullptr) {
        if (onComplete) onComplete();
        return;
    }
    popup->Alpha = from;
    engine::Tween fade = engine::Tweens::Fade(*popup, to, _duration);
    if (onComplete) fade.OnComplete(std::move(onComplete));
}
