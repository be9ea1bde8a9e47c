/*
 * Plays a panel's opening and closing scale: both directions set a fixed starting scale, then run
 * one eased tween that carries the optional callback.
 */
#include "shell/popups/PopupPanelScale.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

void PopupPanelScale::In(engine::GameObject& panel, float duration, std::function<void()> onComplete) {
    engine::Tweens::KillTweensOf(panel);
    // Out leaves the panel at half size, so without this reset it would not grow from 0.
    panel.GetTransform().SetLocalScale({0, 0, 0});
    engine::Tween tween = engine::Tweens::Scale(panel, 1.f, duration).SetEase(engine::Ease::OutBack);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void PopupPanelScale::Out(engine::GameObject& panel, float duration, std::function<void()> onComplete) {
    engine::Tweens::KillTweensOf(panel);
    panel.GetTransform().SetLocalScale({1, 1, 1});
    engine::Tween tween = engine::Tweens::Scale(panel, {0.5f, 0.5f, 1}, duration).SetEase(engine::Ease::InBack);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}
