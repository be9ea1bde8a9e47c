/*
 * Builds and starts tweens whose two ends are both given. The public calls are thin: each picks a
 * tween class and, for transforms, an AnimationType, then goes through one of three helpers that
 * add the component to the target's own object, fill it in and call Play. Play only schedules the
 * start, so the returned reference can still take a delay, ease, loops or callbacks in the same
 * frame. A call adds a new component and does not look for a tween already running on the same
 * property.
 */
#include "shell/tween/QVTweenManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace Corvend::UITween {

namespace {

// The value type of TTween must suit the type argument, since QVTweenBehaviour ignores a pair that
// does not match. Both ends share TValue, so from and to must be passed with exactly the same
// type.
template <class TTween, class TValue>
TTween& TransformTween(engine::Transform& target, AnimationType type, TValue from, TValue to, float duration) {
    auto& tween = target.GetGameObject().AddComponent<TTween>();
    tween.thisTransform = &target;
    tween.animationType = type;
    tween.fromValue = from;
    tween.toValue = to;
    tween.duration = duration;
    tween.Play();
    return tween;
}

// Serves the tweens with float ends, which are the alpha fades and the fill amount. The caller
// names TTween, while TTarget is deduced from the argument.
template <class TTween, class TTarget>
TTween& ValueTween(TTarget& target, float from, float to, float duration) {
    auto& tween = target.GetGameObject().template AddComponent<TTween>();
    // For text, image and sprite fades this also captures the current colour. Its red, green and
    // blue are written back at each step, so a colour change made on the target later is lost
    // while the fade plays.
    tween.SetTarget(target);
    tween.fromValue = from;
    tween.toValue = to;
    tween.duration = duration;
    // For a canvas group or a fill amount Play returns at once if the object is inactive. The
    // caller still gets a reference, but to an idle tween.
    tween.Play();
    return tween;
}

// Takes the same steps as ValueTween, except that the ends are whole colours kept in fromColor and
// toColor.
template <class TTween, class TTarget>
TTween& ColorTween(TTarget& target, engine::Color from, engine::Color to, float duration) {
    auto& tween = target.GetGameObject().template AddComponent<TTween>();
    tween.SetTarget(target);
    tween.fromColor = from;
    tween.toColor = to;
    tween.duration = duration;
    tween.Play();
    return tween;
}

} // namespace

// The start value is not applied at the call: the target keeps its present x until the tween
// begins to play, after any delay.
QVFloatTweener& QVTweenManager::AnchorX(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::AnchorX, from, to, duration);
}
QVFloatTweener& QVTweenManager::AnchorY(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::AnchorY, from, to, duration);
}
// Writes the same z of the local position as LocalPositionZ, so the two should not run on one
// object together.
QVFloatTweener& QVTweenManager::AnchorZ(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::AnchorZ, from, to, duration);
}
QVVector2Tweener& QVTweenManager::AnchoredPosition(engine::Transform& t, engine::Vector2 from, engine::Vector2 to,
                                                   float duration) {
    return TransformTween<QVVector2Tweener>(t, AnimationType::AnchoredPosition, from, to, duration);
}
// At each step x and y are written as the anchored position and z as the local position's depth.
QVVector3Tweener& QVTweenManager::AnchoredPosition3D(engine::Transform& t, engine::Vector3 from, engine::Vector3 to,
                                                     float duration) {
    return TransformTween<QVVector3Tweener>(t, AnimationType::AnchoredPosition3D, from, to, duration);
}

// Goes through SetPosition, where the LocalPosition forms go through SetLocalPosition. Running
// both kinds on one object makes them overwrite each other.
QVVector3Tweener& QVTweenManager::Position(engine::Transform& t, engine::Vector3 from, engine::Vector3 to,
                                           float duration) {
    return TransformTween<QVVector3Tweener>(t, AnimationType::Position, from, to, duration);
}
QVFloatTweener& QVTweenManager::PositionX(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::PositionX, from, to, duration);
}
QVFloatTweener& QVTweenManager::PositionY(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::PositionY, from, to, duration);
}
QVFloatTweener& QVTweenManager::PositionZ(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::PositionZ, from, to, duration);
}
QVVector3Tweener& QVTweenManager::LocalPosition(engine::Transform& t, engine::Vector3 from, engine::Vector3 to,
                                                float duration) {
    return TransformTween<QVVector3Tweener>(t, AnimationType::LocalPosition, from, to, duration);
}
QVFloatTweener& QVTweenManager::LocalPositionX(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::LocalPositionX, from, to, duration);
}
QVFloatTweener& QVTweenManager::LocalPositionY(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::LocalPositionY, from, to, duration);
}
QVFloatTweener& QVTweenManager::LocalPositionZ(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::LocalPositionZ, from, to, duration);
}

// Writes all three local angles at each step, so it overrides a single-axis rotation tween on the
// same object.
QVVector3Tweener& QVTweenManager::LocalRotationTo(engine::Transform& t, engine::Vector3 from, engine::Vector3 to,
                                                  float duration) {
    return TransformTween<QVVector3Tweener>(t, AnimationType::LocalRotationTo, from, to, duration);
}
QVFloatTweener& QVTweenManager::LocalRotationToX(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::LocalRotationToX, from, to, duration);
}
QVFloatTweener& QVTweenManager::LocalRotationToY(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::LocalRotationToY, from, to, duration);
}
// Takes angles rather than turns: an end of 90 means a local z of 90, whatever the rotation was
// before.
QVFloatTweener& QVTweenManager::LocalRotationToZ(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::LocalRotationToZ, from, to, duration);
}

// The three axes share one duration and one ease. For separate timing use the single-axis forms,
// which leave the other axes as they find them.
QVVector3Tweener& QVTweenManager::LocalScale(engine::Transform& t, engine::Vector3 from, engine::Vector3 to,
                                             float duration) {
    return TransformTween<QVVector3Tweener>(t, AnimationType::LocalScale, from, to, duration);
}
QVFloatTweener& QVTweenManager::LocalScaleX(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::LocalScaleX, from, to, duration);
}
QVFloatTweener& QVTweenManager::LocalScaleY(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::LocalScaleY, from, to, duration);
}
QVFloatTweener& QVTweenManager::LocalScaleZ(engine::Transform& t, float from, float to, float duration) {
    return TransformTween<QVFloatTweener>(t, AnimationType::LocalScaleZ, from, to, duration);
}

// The target's type selects the overload and with it the tween class. The text, sprite and image
// fades rewrite the whole colour at each step, so they conflict with a SetColor tween on the same
// target.
QVTextAlpha& QVTweenManager::SetAlpha(engine::Text& target, float from, float to, float duration) {
    return ValueTween<QVTextAlpha>(target, from, to, duration);
}
QVSpriteAlpha& QVTweenManager::SetAlpha(engine::SpriteRenderer& target, float from, float to, float duration) {
    return ValueTween<QVSpriteAlpha>(target, from, to, duration);
}
QVImageAlpha& QVTweenManager::SetAlpha(engine::Image& target, float from, float to, float duration) {
    return ValueTween<QVImageAlpha>(target, from, to, duration);
}
// Writes only the group's Alpha, so no colour is captured. The object must be active at the call
// for the fade to start.
QVCanvasGroupAlpha& QVTweenManager::SetAlpha(engine::CanvasGroup& target, float from, float to, float duration) {
    return ValueTween<QVCanvasGroupAlpha>(target, from, to, duration);
}

// The colour is written whole, so the alpha of both ends counts too, even when only the tint is
// meant to change.
QVSpriteColor& QVTweenManager::SetColor(engine::SpriteRenderer& target, engine::Color from, engine::Color to,
                                        float duration) {
    return ColorTween<QVSpriteColor>(target, from, to, duration);
}
QVImageColor& QVTweenManager::SetColor(engine::Image& target, engine::Color from, engine::Color to, float duration) {
    return ColorTween<QVImageColor>(target, from, to, duration);
}
QVTextColor& QVTweenManager::SetColor(engine::Text& target, engine::Color from, engine::Color to, float duration) {
    return ColorTween<QVTextColor>(target, from, to, duration);
}

// Like the canvas group fade, this needs an active object at the call. Both ends are passed on
// without clamping.
QVImageFillAmount& QVTweenManager::FillAmount(engine::Image& target, float from, float to, float duration) {
    return ValueTween<QVImageFillAmount>(target, from, to, duration);
}

} // namespace Corvend::UITween
