/*
 * Writes a tween's value to the transform property named by animationType. ApplyProgress asks the
 * derived class for the value at t and sends it on by its type: a float to ApplyFloat, a Vector3
 * to ApplyVector3, and a Vector2 straight to the anchored position. If the value's type and
 * animationType do not fit together, the transform is left as it is.
 */
#include "shell/tween/QVTweenBehaviour.h"

#include "engine/scene/Transform.h"

namespace Corvend::UITween {

void QVTweenBehaviour::Awake() {
    // A transform that was already assigned is kept.
    if (thisTransform == nullptr) thisTransform = &GetTransform();
}

void QVTweenBehaviour::ApplyProgress(float t) {
    engine::Transform* target = thisTransform ? thisTransform : &GetTransform();
    QVValue value = GetValue(t);
    if (const float* f = std::get_if<float>(&value)) {
        ApplyFloat(*target, *f);
    } else if (const engine::Vector2* v2 = std::get_if<engine::Vector2>(&value)) {
        if (animationType == AnimationType::AnchoredPosition) target->SetAnchoredPosition(*v2);
    } else if (const engine::Vector3* v3 = std::get_if<engine::Vector3>(&value)) {
        ApplyVector3(*target, *v3);
    }
}

// Captured at the first step that needs it and then kept through all passes, because the tweened
// value is the whole turn so far. With a start angle of 30 and a value of 45 the result is 75;
// adding to the current angle instead would pile up the turn at every step.
engine::Vector3 QVTweenBehaviour::RotationAtStart(const engine::Transform& t) {
    if (!rotationAtStart) rotationAtStart = t.LocalEulerAngles();
    return *rotationAtStart;
}

void QVTweenBehaviour::ApplyFloat(engine::Transform& t, float value) {
    // The current values are read afresh at each step so that a single-axis write puts the other
    // axes back unchanged. That lets an AnchorX and an AnchorY tween run on one object together.
    engine::Vector2 anchored = t.AnchoredPosition();
    engine::Vector3 position = t.Position();
    engine::Vector3 local = t.LocalPosition();
    engine::Vector3 euler = t.LocalEulerAngles();
    engine::Vector3 scale = t.LocalScale();
    switch (animationType) {
    case AnimationType::AnchorX: t.SetAnchoredPosition({value, anchored.y}); break;
    case AnimationType::AnchorY: t.SetAnchoredPosition({anchored.x, value}); break;
    // An anchored position has only x and y, so the depth goes through the local position.
    case AnimationType::AnchorZ: t.SetLocalPosition({local.x, local.y, value}); break;
    case AnimationType::PositionX: t.SetPosition({value, position.y, position.z}); break;
    case AnimationType::PositionY: t.SetPosition({position.x, value, position.z}); break;
    case AnimationType::PositionZ: t.SetPosition({position.x, position.y, value}); break;
    case AnimationType::LocalPositionX: t.SetLocalPosition({value, local.y, local.z}); break;
    case AnimationType::LocalPositionY: t.SetLocalPosition({local.x, value, local.z}); break;
    case AnimationType::LocalPositionZ: t.SetLocalPosition({local.x, local.y, value}); break;
    case AnimationType::LocalRotationToX:
    // Both names set the local angle; the RotateTo kinds do not work in world space.
    case AnimationType::RotateToX: t.SetLocalEulerAngles({value, euler.y, euler.z}); break;
    case AnimationType::LocalRotationToY:
    case AnimationType::RotateToY: t.SetLocalEulerAngles({euler.x, value, euler.z}); break;
    case AnimationType::LocalRotationToZ:
    case AnimationType::RotateToZ: t.SetLocalEulerAngles({euler.x, euler.y, value}); break;
    case AnimationType::RotateByX: t.SetLocalEulerAngles({RotationAtStart(t).x + value, euler.y, euler.z}); break;
    case AnimationType::RotateByY: t.SetLocalEulerAngles({euler.x, RotationAtStart(t).y + value, euler.z}); break;
    case AnimationType::RotateByZ: t.SetLocalEulerAngles({euler.x, euler.y, RotationAtStart(t).z + value}); break;
    case AnimationType::LocalScaleX: t.SetLocalScale({value, scale.y, scale.z}); break;
    case AnimationType::LocalScaleY: t.SetLocalScale({scale.x, value, scale.z}); break;
    case AnimationType::LocalScaleZ: t.SetLocalScale({scale.x, scale.y, value}); break;
    default: break;
    }
}

void QVTweenBehaviour::ApplyVector3(engine::Transform& t, engine::Vector3 value) {
    switch (animationType) {
    case AnimationType::AnchoredPosition3D:
        t.SetAnchoredPosition(value.XY());
        // The local position is read after the anchored one is set, so whatever x and y that call
        // left are kept and only z is replaced.
        t.SetLocalPosition({t.LocalPosition().x, t.LocalPosition().y, value.z});
        break;
    case AnimationType::Position: t.SetPosition(value); break;
    case AnimationType::LocalPosition: t.SetLocalPosition(value); break;
    case AnimationType::LocalRotationTo:
    case AnimationType::RotateTo: t.SetLocalEulerAngles(value); break;
    case AnimationType::RotateBy: t.SetLocalEulerAngles(RotationAtStart(t) + value); break;
    case AnimationType::LocalScale: t.SetLocalScale(value); break;
    default: break;
    }
}

} // namespace Corvend::UITween
