#pragma once

#include "engine/schedule/Scheduler.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;
class EaseCurve;
class GameObject;
class TweenCore;
class TweenManager;

// A handle to a tween or sequence: a slot and generation in its manager, so
// that it is safe to keep after the tween finished, was killed or its runtime
// went away. It then reads as inactive and every call on it does nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    // Alive: not yet complete, not killed, and its target still there.
    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay counts as playing).
    bool IsPlaying() const;
    bool IsNested() const;

    // Stops the tween; with `complete` it first jumps to its end and raises
    // OnComplete. OnKill follows in both cases.
    void Kill(bool complete = false);
    // Jumps to the end, raises OnComplete and kills. Endless tweens ignore it.
    void Complete();

    // Seconds of one pass, or of every pass (-1 when endless).
    float Duration(bool includeLoops = false) const;
    // Seconds played since the delay ran out, over every pass.
    float Elapsed() const;
    int CompletedLoops() const;

    bool operator==(const TweenHandle& other) const;

protected:
    friend class TweenManager;
    friend class Sequence;
    TweenHandle(std::weak_ptr<TweenManager> manager, uint32_t slot, uint32_t generation);

    TweenCore* Core() const;
    // The core when it may still be set up: alive, and neither started nor nested.
    TweenCore* Unstarted(const char* operation) const;
    TweenCore* Controllable(const char* operation) const;

    void ApplyEase(Ease ease) const;
    void ApplyEase(Ease ease, float overshootOrAmplitude, float period) const;
    void ApplyEase(const EaseCurve& curve) const;
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int count, LoopType type) const;
    void ApplyUpdate(TimeKind kind) const;
    void ApplyTarget(const GameObject& object) const;
    void ApplyTarget(const Component& component) const;
    void ApplyRelative() const;
    void ApplyFrom() const;
    void ApplyPaused(bool paused) const;
    enum class CallbackKind { Start, Update, StepComplete, Complete, Kill };
    void ApplyCallback(CallbackKind kind, std::function<void()> callback) const;

    std::weak_ptr<TweenManager> manager;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

} // namespace engine
