/*
 * Reads the property's present value from the target and passes it as the start to the matching
 * QVTweenManager call, which adds and starts the tween. The value is read at the call, not when
 * playing begins, so a change made to that property during a delay is overwritten once the tween
 * plays.
 */
#include "shell/tween/QVTweenExtentions.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Corvend::UITween {

QVFloatTweener& QVTweenExtentions::AnchorX(engine::Transform& target, float to, float duration) {
    return QVTweenManager::AnchorX(target, target.AnchoredPosition().x, to, duration);
}

QVVector3Tweener& QVTweenExtentions::Position(engine::Transform& target, engine::Vector3 to, float duration) {
    return QVTweenManager::Position(target, target.Position(), to, duration);
}

QVVector3Tweener& QVTweenExtentions::LocalPosition(engine::Transform& target, engine::Vector3 to, float duration) {
    return QVTweenManager::LocalPosition(target, target.LocalPosition(), to, duration);
}

QVFloatTweener& QVTweenExtentions::LocalRotationToZ(engine::Transform& target, float to, float duration) {
    // The end value is an absolute local angle, not a turn to add.
    return QVTweenManager::LocalRotationToZ(target, target.LocalEulerAngles().z, to, duration);
}

QVVector3Tweener& QVTweenExtentions::LocalScale(engine::Transform& target, engine::Vector3 to, float duration) {
    return QVTweenManager::LocalScale(target, target.LocalScale(), to, duration);
}

QVTextAlpha& QVTweenExtentions::SetAlpha(engine::Text& target, float to, float duration) {
    // Only the alpha is read here; the tween captures the full colour itself.
    return QVTweenManager::SetAlpha(target, target.GetColor().a, to, duration);
}

QVImageFillAmount& QVTweenExtentions::FillAmount(engine::Image& target, float to, float duration) {
    return QVTweenManager::FillAmount(target, target.FillAmount(), to, duration);
}

} // namespace Corvend::UITween
