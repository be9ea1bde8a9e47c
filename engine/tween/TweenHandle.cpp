/*
 * Turns calls on a handle into reads and changes of the tween core behind it. Core looks up the
 * slot and generation in the manager on each call, and a null result makes the call do nothing or
 * return a neutral value. Set-up that must precede the start goes through Unstarted, stopping and
 * pausing through Controllable; both log a warning and refuse when the tween is in the wrong
 * state. Easing, clock, target and callbacks go straight through Core, so they can still change on
 * a running or nested tween.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

#include <string>

namespace engine {

TweenHandle::TweenHandle(std::weak_ptr<TweenManager> m, uint32_t s, uint32_t g)
    : manager(std::move(m)),
      slot(s),
      generation(g) {}

TweenCore* TweenHandle::Core() const {
    // The lock ends with this function, so the pointer is only borrowed: the manager owns the
    // core, and callers use it at once rather than store it.
    auto owner = manager.lock();
    return owner ? owner->Resolve(slot, generation) : nullptr;
}

TweenCore* TweenHandle::Unstarted(const char* operation) const {
    TweenCore* core = Core();
    if (!core) return nullptr;
    if (core->Started || core->Parent) {
        Log::Warning(std::string("[Tween] ") + operation + ": the tween has already started or is nested");
        return nullptr;
    }
    return core;
}

TweenCore* TweenHandle::Controllable(const char* operation) const {
    TweenCore* core = Core();
    if (!core) return nullptr;
    if (core->Parent) {
        Log::Warning(std::string("[Tween] ") + operation + ": a nested tween is controlled by its sequence");
        return nullptr;
    }
    return core;
}

bool TweenHandle::IsActive() const {
    TweenCore* core = Core();
    // The target is tested as well because a tween whose target died still resolves until the
    // manager's next update drops it.
    return core && core->Target.IsAlive();
}

bool TweenHandle::IsPlaying() const {
    TweenCore* core = Core();
    return core && core->Target.IsAlive() && !core->Paused;
}

bool TweenHandle::IsNested() const {
    TweenCore* core = Core();
    return core && core->Parent;
}

void TweenHandle::Kill(bool complete) {
    // Holding the manager here keeps it alive through the kill, whose callbacks may run any game
    // code.
    auto owner = manager.lock();
    if (!owner) return;
    if (TweenCore* core = Controllable("Kill")) owner->Kill(*core, complete);
}

void TweenHandle::Complete() {
    auto owner = manager.lock();
    if (!owner) return;
    TweenCore* core = Controllable("Complete");
    // The manager would kill an endless tween without completing it, so it is filtered out here
    // and keeps running.
    if (core && !core->IsEndless()) owner->Kill(*core, true);
}

float TweenHandle::Duration(bool includeLoops) const {
    TweenCore* core = Core();
    if (!core) return 0;
    if (!includeLoops) return static_cast<float>(TicksToSeconds(core->Duration));
    Ticks full = core->FullDuration();
    return full < 0 ? -1.f : static_cast<float>(TicksToSeconds(full));
}

float TweenHandle::Elapsed() const {
    TweenCore* core = Core();
    return core ? static_cast<float>(TicksToSeconds(core->Position)) : 0.f;
}

int TweenHandle::CompletedLoops() const {
    TweenCore* core = Core();
    return core ? core->CompletedLoops : 0;
}

bool TweenHandle::operator==(const TweenHandle& other) const {
    return slot == other.slot && generation == other.generation && manager.lock() == other.manager.lock();
}

void TweenHandle::ApplyEase(Ease ease) const {
    if (TweenCore* core = Core()) {
        // A custom ease needs a curve; without one the tween falls back to linear.
        core->EaseType = ease == Ease::Custom && !core->Curve ? Ease::Linear : ease;
        core->Shape = {};
    }
}

void TweenHandle::ApplyEase(Ease ease, float overshootOrAmplitude, float period) const {
    if (TweenCore* core = Core()) {
        // The short overload resets the shape, so it has to run before the new values are written.
        ApplyEase(ease);
        core->Shape.Overshoot = overshootOrAmplitude;
        core->Shape.Amplitude = overshootOrAmplitude;
        core->Shape.Period = period;
    }
}

void TweenHandle::ApplyEase(const EaseCurve& curve) const {
    if (TweenCore* core = Core()) {
        core->Curve = std::make_shared<const EaseCurve>(curve);
        core->EaseType = Ease::Custom;
    }
}

void TweenHandle::ApplyDelay(float seconds) const {
    if (TweenCore* core = Unstarted("SetDelay")) core->Delay = SecondsToTicks(seconds < 0 ? 0 : seconds);
}

void TweenHandle::ApplyLoops(int count, LoopType type) const {
    if (TweenCore* core = Unstarted("SetLoops")) {
        // Any negative count becomes -1 and 0 becomes a single pass: -5 gives -1, 0 gives 1, 3
        // stays 3.
        core->Loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        core->Loop = type;
    }
}

void TweenHandle::ApplyUpdate(TimeKind kind) const {
    if (TweenCore* core = Core()) core->Clock = kind;
}

void TweenHandle::ApplyTarget(const GameObject& object) const {
    if (TweenCore* core = Core()) core->Target = TweenTarget::Of(object);
}

void TweenHandle::ApplyTarget(const Component& component) const {
    if (TweenCore* core = Core()) core->Target = TweenTarget::Of(component);
}

void TweenHandle::ApplyRelative() const {
    if (TweenCore* core = Unstarted("SetRelative")) core->Relative = true;
}

void TweenHandle::ApplyFrom() const {
    TweenCore* core = Unstarted("From");
    if (core && !core->MakeFrom()) Log::Warning("[Tween] From: this tween cannot be turned around");
}

void TweenHandle::ApplyPaused(bool paused) const {
    if (TweenCore* core = Controllable(paused ? "Pause" : "Play")) core->Paused = paused;
}

void TweenHandle::ApplyCallback(CallbackKind kind, std::function<void()> callback) const {
    TweenCore* core = Core();
    if (!core) return;
    // An empty function is stored as null, which clears the callback. Replacing one while it runs
    // is fine, since Fire holds its own reference to it.
    auto shared = callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
    switch (kind) {
    case CallbackKind::Start: core->OnStart = std::move(shared); break;
    case CallbackKind::Update: core->OnUpdate = std::move(shared); break;
    case CallbackKind::StepComplete: core->OnStepComplete = std::move(shared); break;
    case CallbackKind::Complete: core->OnComplete = std::move(shared); break;
    case CallbackKind::Kill: core->OnKill = std::move(shared); break;
    }
}

} // namespace engine
