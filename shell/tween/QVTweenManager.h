/*
 * Declares the static calls that start a tween on a transform, text, sprite, image or canvas
 * group, each taking explicit start and end values plus a duration. The kind of value decides
 * which tweener comes back: a single axis gives a float tweener, whole positions, angles and
 * scales give a vector tweener, and colour, alpha or fill give one specific to the target's
 * component type. The vector tweeners hold their endpoints as fields and mix them per component.
 * The result is a reference to a component on the target's object, so chained set-up acts on the
 * tween itself and the reference must not outlive that object.
 */
#pragma once

#include "engine/core/Math.h"
#include "shell/tween/QVCanvasGroupAlpha.h"
#include "shell/tween/QVFloatTweener.h"
#include "shell/tween/QVImageAlpha.h"
#include "shell/tween/QVImageColor.h"
#include "shell/tween/QVImageFillAmount.h"
#include "shell/tween/QVSpriteAlpha.h"
#include "shell/tween/QVSpriteColor.h"
#include "shell/tween/QVTextAlpha.h"
#include "shell/tween/QVTextColor.h"
#include "shell/tween/QVVector2Tweener.h"
#include "shell/tween/QVVector3Tweener.h"

namespace engine {
// Only references to these types appear below, so declarations are enough; code that uses a
// target's members needs that type's own header.
class CanvasGroup;
class Image;
class SpriteRenderer;
class Text;
class Transform;
} // namespace engine

namespace Corvend::UITween {

// Entry operations: each adds a new tween component to the target's object,
// sets it up, starts it and returns it for chained set-up. A tween already
// running on the same property is left running; both then write it every frame.
class QVTweenManager {
public:
    // One axis of the anchored position (Z: of the 3D anchored position).
    static QVFloatTweener& AnchorX(engine::Transform& target, float from, float to, float duration);
    static QVFloatTweener& AnchorY(engine::Transform& target, float from, float to, float duration);
    static QVFloatTweener& AnchorZ(engine::Transform& target, float from, float to, float duration);
    // The tweened value has x and y only; use the 3D form when z needs a start and an end too.
    static QVVector2Tweener& AnchoredPosition(engine::Transform& target, engine::Vector2 from, engine::Vector2 to,
                                              float duration);
    static QVVector3Tweener& AnchoredPosition3D(engine::Transform& target, engine::Vector3 from, engine::Vector3 to,
                                                float duration);

    static QVVector3Tweener& Position(engine::Transform& target, engine::Vector3 from, engine::Vector3 to,
                                      float duration);
    // Starting X and Y separately gives two independent tweeners, each with its own duration,
    // where the vector form gives one for all axes.
    static QVFloatTweener& PositionX(engine::Transform& target, float from, float to, float duration);
    static QVFloatTweener& PositionY(engine::Transform& target, float from, float to, float duration);
    static QVFloatTweener& PositionZ(engine::Transform& target, float from, float to, float duration);
    static QVVector3Tweener& LocalPosition(engine::Transform& target, engine::Vector3 from, engine::Vector3 to,
                                           float duration);
    static QVFloatTweener& LocalPositionX(engine::Transform& target, float from, float to, float duration);
    static QVFloatTweener& LocalPositionY(engine::Transform& target, float from, float to, float duration);
    static QVFloatTweener& LocalPositionZ(engine::Transform& target, float from, float to, float duration);

    // Local Euler angles in degrees; the single-axis forms keep the other angles.
    static QVVector3Tweener& LocalRotationTo(engine::Transform& target, engine::Vector3 from, engine::Vector3 to,
                                             float duration);
    static QVFloatTweener& LocalRotationToX(engine::Transform& target, float from, float to, float duration);
    static QVFloatTweener& LocalRotationToY(engine::Transform& target, float from, float to, float duration);
    static QVFloatTweener& LocalRotationToZ(engine::Transform& target, float from, float to, float duration);

    // Each component has its own start and end, so a uniform scale needs the same number in all
    // three: {1, 1, 1} to {2, 2, 2} gives {1.5, 1.5, 1.5} at t = 0.5.
    static QVVector3Tweener& LocalScale(engine::Transform& target, engine::Vector3 from, engine::Vector3 to,
                                        float duration);
    static QVFloatTweener& LocalScaleX(engine::Transform& target, float from, float to, float duration);
    static QVFloatTweener& LocalScaleY(engine::Transform& target, float from, float to, float duration);
    static QVFloatTweener& LocalScaleZ(engine::Transform& target, float from, float to, float duration);

    // The target's type picks the overload and with it the tweener returned, so pass the component
    // itself, not the object that carries it.
    static QVTextAlpha& SetAlpha(engine::Text& target, float from, float to, float duration);
    static QVSpriteAlpha& SetAlpha(engine::SpriteRenderer& target, float from, float to, float duration);
    static QVImageAlpha& SetAlpha(engine::Image& target, float from, float to, float duration);
    static QVCanvasGroupAlpha& SetAlpha(engine::CanvasGroup& target, float from, float to, float duration);

    static QVSpriteColor& SetColor(engine::SpriteRenderer& target, engine::Color from, engine::Color to,
                                   float duration);
    static QVImageColor& SetColor(engine::Image& target, engine::Color from, engine::Color to, float duration);
    static QVTextColor& SetColor(engine::Text& target, engine::Color from, engine::Color to, float duration);

    // Takes a plain float pair like the alpha calls, but is offered for Image alone.
    static QVImageFillAmount& FillAmount(engine::Image& target, float from, float to, float duration);
};

} // namespace Corvend::UITween
