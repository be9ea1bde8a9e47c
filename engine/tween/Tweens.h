#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

#include <functional>
#include <string>

namespace engine {

class CanvasGroup;
class Component;
class GameObject;
class Image;
class Runtime;
class Text;
class Transform;

// Makes tweens. Every tween made for an object or component is bound to it: it
// stops for good when that target is destroyed and is found again by
// KillTweensOf(target). Durations are in seconds. A tween first moves in the
// next tween step (that of the current frame when made in Update, of the next
// frame when made by another tween's callback), eases with Ease::OutQuad
// unless told otherwise, and reads its start value when it starts, after its
// delay.
class Tweens {
public:
    // Transform. Move is in world space; rotations are local Euler degrees, tweened
    // as numbers, so 0 to 720 turns twice.
    static Tween Move(GameObject& object, Vector3 to, float duration);
    static Tween LocalMove(GameObject& object, Vector3 to, float duration);
    static Tween AnchoredMove(GameObject& object, Vector2 to, float duration);
    static Tween Scale(GameObject& object, Vector3 to, float duration);
    static Tween Scale(GameObject& object, float to, float duration);
    static Tween Rotate(GameObject& object, Vector3 eulerDegrees, float duration);
    static Tween RotateZ(GameObject& object, float degrees, float duration);

    // Alpha only: the other channels are read live, so a colour tween can run beside a fade.
    static Tween Fade(Image& image, float to, float duration);
    static Tween Fade(Text& text, float to, float duration);
    static Tween Fade(CanvasGroup& group, float to, float duration);
    static Tween ColorTo(Image& image, Color to, float duration);
    static Tween ColorTo(Text& text, Color to, float duration);

    // Any value through a getter and a setter, bound to `target` so the lambdas
    // may capture it by reference.
    static Tween To(Component& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    static Tween To(Component& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                    float duration);
    static Tween To(Component& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                    float duration);
    static Tween To(Component& target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration);
    static Tween To(GameObject& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    static Tween To(GameObject& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 to, float duration);
    static Tween To(GameObject& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 to, float duration);
    static Tween To(GameObject& target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration);
    // Without a target, on `runtime`: the captures must outlive the tween, or be weak.
    static Tween To(Runtime& runtime, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);

    // A fill amount, slider value or any other 0..1 float of a component.
    static Tween Fill(Component& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration);

    // Counts whole numbers from `from` to `to`, writing each new one through the setter.
    static Tween Count(Component& target, int from, int to, float duration, std::function<void(int)> setter);
    // Counts into a text; `format` turns the number into the text (plain digits when empty).
    static Tween CountText(Text& text, int from, int to, float duration, std::function<std::string(int)> format = {});

    // Punches and shakes end where they started. The shakes take their
    // directions from Random::Shared().
    static Tween PunchScale(GameObject& object, Vector3 punch, float duration, PunchOptions options = {});
    static Tween PunchPosition(GameObject& object, Vector3 punch, float duration, PunchOptions options = {});
    static Tween ShakePosition(GameObject& object, float duration, Vector3 strength, ShakeOptions options = {});
    static Tween ShakePosition(GameObject& object, float duration, float strength, ShakeOptions options = {});
    static Tween ShakeScale(GameObject& object, float duration, Vector3 strength, ShakeOptions options = {});

    static Sequence CreateSequence(Runtime& runtime);
    // A sequence bound to `target`.
    static Sequence CreateSequence(GameObject& target);

    // Kills the tweens made for `target`; with `complete` they jump to their end first.
    static int KillTweensOf(GameObject& target, bool complete = false);
    static int KillTweensOf(Component& target, bool complete = false);
    // The transform tweens (Move, Scale, Rotate, punches, shakes) are those of its object.
    static int KillTweensOf(Transform& target, bool complete = false);
    static bool IsTweening(GameObject& target);
    static bool IsTweening(Component& target);
};

} // namespace engine
