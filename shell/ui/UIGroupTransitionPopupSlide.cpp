/*
 * Slides the content horizontally while the popup fades; both directions stop running tweens
 * first, then start the move and the fade side by side. The completion callback hangs on the fade
 * alone, so it does not depend on a content panel being present.
 */
#include "shell/ui/UIGroupTransitionPopupSlide.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

void UIGroupTransitionPopupSlide::Show(std::function<void()> onComplete) {
    KillRunningTweens();
    if (engine::GameObject* content = _pnlContent.Get()) {
        engine::Transform& t = content->GetTransform();
        // The current y is kept so that only x moves: a panel at y 120 goes from {-1000, 120} to
        // {0, 120}.
        float y = t.AnchoredPosition().y;
        t.SetAnchoredPosition({OffscreenX, y});
        engine::Tweens::AnchoredMove(*content, {0, y}, _duration).SetEase(_ease);
    }
    Fade(0, 1, std::move(onComplete));
}

void UIGroupTransitionPopupSlide::Hide(std::function<void()> onComplete) {
    KillRunningTweens();
    if (engine::GameObject* content = _pnlContent.Get()) {
        engine::Transform& t = content->GetTransform();
        float y = t.AnchoredPosition().y;
        // Hiding during an unfinished slide-in first jumps to x 0, so the way out covers the full
        // distance.
        t.SetAnchoredPosition({0, y});
        engine::Tweens::AnchoredMove(*content, {OffscreenX, y}, _duration);
    }
    Fade(1, 0, std::move(onComplete));
}
