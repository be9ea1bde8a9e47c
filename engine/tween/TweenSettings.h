#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {

// The fluent set-up shared by Tween and Sequence; each call returns the handle
// it was made on, so calls chain:
//   Tweens::Move(object, target, 0.4f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);
// Delay, loops, From and SetRelative only apply before the tween starts and
// before it is put into a sequence.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease) {
        ApplyEase(ease);
        return Me();
    }
    // `overshootOrAmplitude`: the Back overshoot or the Elastic amplitude; `period`: the Elastic period.
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0) {
        ApplyEase(ease, overshootOrAmplitude, period);
        return Me();
    }
    Self& SetEase(const EaseCurve& curve) {
        ApplyEase(curve);
        return Me();
    }
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return Me();
    }
    // `count` passes; -1 for endless.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        ApplyLoops(count, type);
        return Me();
    }
    // Scaled time (the default) stops when the game is paused; unscaled time does not.
    Self& SetUpdate(TimeKind kind) {
        ApplyUpdate(kind);
        return Me();
    }
    // Binds the tween to a target: it dies with it and KillTweensOf finds it by it.
    Self& SetTarget(const GameObject& object) {
        ApplyTarget(object);
        return Me();
    }
    Self& SetTarget(const Component& component) {
        ApplyTarget(component);
        return Me();
    }
    // The end value is taken as an offset from the start value.
    Self& SetRelative() {
        ApplyRelative();
        return Me();
    }
    // Jumps to the end value now and tweens back to the current value.
    Self& From() {
        ApplyFrom();
        return Me();
    }

    Self& OnStart(std::function<void()> fn) {
        ApplyCallback(CallbackKind::Start, std::move(fn));
        return Me();
    }
    Self& OnUpdate(std::function<void()> fn) {
        ApplyCallback(CallbackKind::Update, std::move(fn));
        return Me();
    }
    // After every pass, the last one included.
    Self& OnStepComplete(std::function<void()> fn) {
        ApplyCallback(CallbackKind::StepComplete, std::move(fn));
        return Me();
    }
    Self& OnComplete(std::function<void()> fn) {
        ApplyCallback(CallbackKind::Complete, std::move(fn));
        return Me();
    }
    // When the tween is killed or completes; not when its target dies, since
    // its callbacks usually reach into that target.
    Self& OnKill(std::function<void()> fn) {
        ApplyCallback(CallbackKind::Kill, std::move(fn));
        return Me();
    }

    Self& Pause() {
        ApplyPaused(true);
        return Me();
    }
    Self& Play() {
        ApplyPaused(false);
        return Me();
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

} // namespace engine
