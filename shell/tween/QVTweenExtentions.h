/*
 * Declares shortcuts that need just a target, an end value and a duration. Each returns the new
 * tween, so delay, ease and loops can be chained onto the call. Don't keep the reference for long,
 * as a finished tween destroys itself.
 */
#pragma once

#include "shell/tween/QVTweenManager.h"

namespace Corvend::UITween {

// Short forms that start from the property's current value.
class QVTweenExtentions {
public:
    static QVFloatTweener& AnchorX(engine::Transform& target, float to, float duration);
    static QVVector3Tweener& Position(engine::Transform& target, engine::Vector3 to, float duration);
    static QVVector3Tweener& LocalPosition(engine::Transform& target, engine::Vector3 to, float duration);
    static QVFloatTweener& LocalRotationToZ(engine::Transform& target, float to, float duration);
    static QVVector3Tweener& LocalScale(engine::Transform& target, engine::Vector3 to, float duration);
    static QVTextAlpha& SetAlpha(engine::Text& target, float to, float duration);
    static QVImageFillAmount& FillAmount(engine::Image& target, float to, float duration);
};

} // namespace Corvend::UITween
