/*
 * Turns each request into a getter, a setter and an end value, wraps them in a tweener core bound
 * to the target, and hands the core to the runtime's TweenManager, which returns the handle. Plain
 * values go through MakeFor to Make; punches and shakes go through MakePath, which takes a path
 * builder in place of an end value. Count makes its own core, since it starts from a given number
 * rather than a read one. Killing and querying ask the same manager, with the target's address to
 * search by.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/platform/Random.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

// A negative duration counts as zero, so -0.5 gives the same ticks as 0.
Ticks DurationTicks(float seconds) { return SecondsToTicks(seconds < 0 ? 0 : seconds); }

template <class T>
Tween Make(Runtime& runtime, TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T to,
           float duration) {
    auto core = std::make_unique<ValueTweener<T>>(std::move(getter), std::move(setter), to, DurationTicks(duration));
    // The target has to be set before Add, which takes the core away and leaves this pointer
    // empty.
    core->Target = target;
    return TweenManager::For(runtime).Add(std::move(core));
}

Tween MakePath(GameObject& object, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               PathTweener::Builder builder, float duration) {
    auto core = std::make_unique<PathTweener>(std::move(getter), std::move(setter), std::move(builder),
                                              DurationTicks(duration));
    core->Target = TweenTarget::Of(object);
    return TweenManager::For(object.GetRuntime()).Add(std::move(core));
}

// The setters below may hold raw pointers: a bound tween never calls them once
// its target is gone or being destroyed.
template <class T>
Tween MakeFor(GameObject& object, std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    return Make<T>(object.GetRuntime(), TweenTarget::Of(object), std::move(getter), std::move(setter), to, duration);
}

// The component is the target here, so the tween stops when that component is destroyed, even if
// its object lives on.
template <class T>
Tween MakeFor(Component& component, std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    return Make<T>(component.GetRuntime(), TweenTarget::Of(component), std::move(getter), std::move(setter), to,
                   duration);
}

template <class Owner>
Tween FadeColor(Owner& owner, float to, float duration) {
    Owner* target = &owner;
    return MakeFor<float>(
        owner, [target] { return target->GetColor().a; },
        [target](float alpha) {
            Color c = target->GetColor();
            // Float values are not clamped on the way here: an ease at 1.1 on a fade from 0 to 1
            // delivers 1.1, which is stored as 1.
            c.a = std::clamp(alpha, 0.f, 1.f);
            target->SetColor(c);
        },
        to, duration);
}

// Writes whole colours, so alpha moves to `to.a` along with the tint. Interpolated colours arrive
// already clamped by TweenValue, unlike the floats of FadeColor.
template <class Owner>
Tween TintColor(Owner& owner, Color to, float duration) {
    Owner* target = &owner;
    return MakeFor<Color>(
        owner, [target] { return target->GetColor(); }, [target](Color c) { target->SetColor(c); }, to, duration);
}

} // namespace

// Interpolates world positions, so a parent that moves meanwhile does not carry the object off its
// line; LocalMove works in the parent's space and is carried along.
Tween Tweens::Move(GameObject& object, Vector3 to, float duration) {
    Transform* t = &object.GetTransform();
    return MakeFor<Vector3>(
        object, [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

Tween Tweens::LocalMove(GameObject& object, Vector3 to, float duration) {
    Transform* t = &object.GetTransform();
    return MakeFor<Vector3>(
        object, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration);
}

Tween Tweens::AnchoredMove(GameObject& object, Vector2 to, float duration) {
    Transform* t = &object.GetTransform();
    return MakeFor<Vector2>(
        object, [t] { return t->AnchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); }, to, duration);
}

Tween Tweens::Scale(GameObject& object, Vector3 to, float duration) {
    Transform* t = &object.GetTransform();
    return MakeFor<Vector3>(
        object, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration);
}

// An uneven scale evens out only at the end: from {1, 3, 1} to 2, the halfway value is {1.5, 2.5,
// 1.5}.
Tween Tweens::Scale(GameObject& object, float to, float duration) {
    return Scale(object, Vector3{to, to, to}, duration);
}

// Each angle is interpolated on its own, with no search for the shortest way: from 350 to 10 the
// halfway value is 180, turning back 340 degrees rather than on by 20.
Tween Tweens::Rotate(GameObject& object, Vector3 eulerDegrees, float duration) {
    Transform* t = &object.GetTransform();
    return MakeFor<Vector3>(
        object, [t] { return t->LocalEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, eulerDegrees,
        duration);
}

Tween Tweens::RotateZ(GameObject& object, float degrees, float duration) {
    Transform* t = &object.GetTransform();
    return MakeFor<float>(
        object, [t] { return t->LocalEulerAngles().z; },
        [t](float z) {
            // x and y are read again at each write, so other code may turn them while z is
            // tweened; Rotate overwrites all three.
            Vector3 e = t->LocalEulerAngles();
            t->SetLocalEulerAngles({e.x, e.y, z});
        },
        degrees, duration);
}

Tween Tweens::Fade(Image& image, float to, float duration) { return FadeColor(image, to, duration); }

Tween Tweens::Fade(Text& text, float to, float duration) { return FadeColor(text, to, duration); }

Tween Tweens::Fade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return MakeFor<float>(
        group, [g] { return g->Alpha; }, [g](float a) { g->Alpha = std::clamp(a, 0.f, 1.f); }, to, duration);
}

Tween Tweens::ColorTo(Image& image, Color to, float duration) { return TintColor(image, to, duration); }

Tween Tweens::ColorTo(Text& text, Color to, float duration) { return TintColor(text, to, duration); }

// The setter gets the value unclamped, so with an ease that overshoots it must cope with numbers
// beyond `to`: 0 to 100 at 1.1 gives 110. The same holds for the vector overloads below.
Tween Tweens::To(Component& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
    return MakeFor<float>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(Component& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                 float duration) {
    return MakeFor<Vector2>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(Component& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                 float duration) {
    return MakeFor<Vector3>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(Component& target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                 float duration) {
    return MakeFor<Color>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(GameObject& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
    return MakeFor<float>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(GameObject& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                 float duration) {
    return MakeFor<Vector3>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(GameObject& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                 float duration) {
    return MakeFor<Vector2>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::To(GameObject& target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                 float duration) {
    return MakeFor<Color>(target, std::move(getter), std::move(setter), to, duration);
}

// A default TweenTarget is unbound: it counts as alive throughout and its key is null, so no
// object's address matches it in a kill or query by target.
Tween Tweens::To(Runtime& runtime, std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
    return Make<float>(runtime, TweenTarget{}, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::Fill(Component& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration) {
    return MakeFor<float>(target, std::move(getter), std::move(setter), to, duration);
}

// SetStart marks the core as prepared, so Startup never calls the null getter, and MakeFrom and a
// relative end have no effect. Values are rounded to the nearest whole number: from 0 to 10,
// progress 0.26 gives 2.6 and writes 3, and progress 0.3 gives 3 again, which the core skips.
Tween Tweens::Count(Component& target, int from, int to, float duration, std::function<void(int)> setter) {
    auto core = std::make_unique<ValueTweener<int>>(nullptr, std::move(setter), to, DurationTicks(duration));
    core->SetStart(from);
    core->Target = TweenTarget::Of(target);
    return TweenManager::For(target.GetRuntime()).Add(std::move(core));
}

// The format is moved into the lambda because it is called after this function has returned. It is
// tested on each write, since calling an empty std::function throws.
Tween Tweens::CountText(Text& text, int from, int to, float duration, std::function<std::string(int)> format) {
    Text* t = &text;
    return Count(text, from, to, duration, [t, format = std::move(format)](int value) {
        t->SetText(format ? format(value) : std::to_string(value));
    });
}

Tween Tweens::PunchScale(GameObject& object, Vector3 punch, float duration, PunchOptions options) {
    Transform* t = &object.GetTransform();
    return MakePath(
        object, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
        [=] { return TweenPath::Punch(punch, duration, options); }, duration);
}

Tween Tweens::PunchPosition(GameObject& object, Vector3 punch, float duration, PunchOptions options) {
    Transform* t = &object.GetTransform();
    return MakePath(
        object, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
        [=] { return TweenPath::Punch(punch, duration, options); }, duration);
}

// Random::Shared() is called inside the builder, so the shared random numbers are drawn when the
// path is built, which matters to code that relies on the order of draws.
Tween Tweens::ShakePosition(GameObject& object, float duration, Vector3 strength, ShakeOptions options) {
    Transform* t = &object.GetTransform();
    return MakePath(
        object, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
        [=] { return TweenPath::Shake(strength, duration, options, Random::Shared()); }, duration);
}

// z gets no strength, so the shake stays in the xy plane: 5 becomes {5, 5, 0}. Duration comes
// before strength, and as both are floats the compiler does not notice them swapped.
Tween Tweens::ShakePosition(GameObject& object, float duration, float strength, ShakeOptions options) {
    return ShakePosition(object, duration, Vector3{strength, strength, 0}, options);
}

Tween Tweens::ShakeScale(GameObject& object, float duration, Vector3 strength, ShakeOptions options) {
    Transform* t = &object.GetTransform();
    return MakePath(
        object, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
        [=] { return TweenPath::Shake(strength, duration, options, Random::Shared()); }, duration);
}

Sequence Tweens::CreateSequence(Runtime& runtime) { return TweenManager::For(runtime).CreateSequence(); }

Sequence Tweens::CreateSequence(GameObject& target) {
    Sequence sequence = TweenManager::For(target.GetRuntime()).CreateSequence();
    sequence.SetTarget(target);
    return sequence;
}

int Tweens::KillTweensOf(GameObject& target, bool complete) {
    return TweenManager::For(target.GetRuntime()).KillTweensOf(&target, complete);
}

// &target is the address of the Component base whatever the derived class, so the search key does
// not depend on the type the caller holds.
int Tweens::KillTweensOf(Component& target, bool complete) {
    return TweenManager::For(target.GetRuntime()).KillTweensOf(&target, complete);
}

// The transform tweens above are bound to the object, so the search uses it too. That also ends
// other tweens made for the object, such as those from To.
int Tweens::KillTweensOf(Transform& target, bool complete) { return KillTweensOf(target.GetGameObject(), complete); }

bool Tweens::IsTweening(GameObject& target) { return TweenManager::For(target.GetRuntime()).IsTweening(&target); }

bool Tweens::IsTweening(Component& target) { return TweenManager::For(target.GetRuntime()).IsTweening(&target); }

} // namespace engine
