#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Event.h"
#include "engine/schedule/Scheduler.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A state machine of named states, each playing a clip, moved between states
// by transitions on triggers, parameters and exit times. Each Update first
// takes at most one transition (any-state ones before the current state's, in
// the order added), then moves the clips on and raises their events, then
// poses the object. So a trigger set before a frame takes effect in that
// frame, and the new state has played one frame's time at its end.
//
// During a cross-fade the current state is still the source and the next
// state the destination; both play and raise events, and both are sampled
// with their weights. When the object is disabled the machine stops, and it
// starts again from the default state when enabled; parameters are kept.
class Animator : public Component {
public:
    // The first state added is the default one. A clip without a name takes the state's.
    void AddState(std::string name, AnimationClip clip, float speed = 1);
    void SetDefaultState(const std::string& name);
    void AddTransition(AnimatorTransition transition);

    void AddTrigger(std::string name) { parameters.Declare(std::move(name), AnimatorParameters::Type::Trigger); }
    void AddBool(std::string name, bool initial = false) {
        parameters.Declare(std::move(name), AnimatorParameters::Type::Bool, initial ? 1.f : 0.f);
    }
    void AddInt(std::string name, int initial = 0) {
        parameters.Declare(std::move(name), AnimatorParameters::Type::Int, static_cast<float>(initial));
    }
    void AddFloat(std::string name, float initial = 0) {
        parameters.Declare(std::move(name), AnimatorParameters::Type::Float, initial);
    }

    void SetTrigger(const std::string& name) { parameters.SetTrigger(name); }
    void ResetTrigger(const std::string& name) { parameters.ResetTrigger(name); }
    bool IsTriggerSet(const std::string& name) const { return parameters.IsTriggerSet(name); }
    void SetBool(const std::string& name, bool value) { parameters.SetBool(name, value); }
    bool GetBool(const std::string& name) const { return parameters.GetBool(name); }
    void SetInt(const std::string& name, int value) { parameters.SetInt(name, value); }
    int GetInt(const std::string& name) const { return parameters.GetInt(name); }
    void SetFloat(const std::string& name, float value) { parameters.SetFloat(name, value); }
    float GetFloat(const std::string& name) const { return parameters.GetFloat(name); }

    // Switches now, dropping any cross-fade; the state plays from `normalizedTime`.
    void Play(const std::string& state, float normalizedTime = 0);
    void CrossFade(const std::string& state, float duration);

    const std::string& CurrentStateName() const;
    // The destination of the cross-fade in progress; empty when none.
    const std::string& NextStateName() const;
    bool IsInTransition() const { return next.IsPlaying(); }
    bool IsInState(const std::string& name) const { return CurrentStateName() == name; }
    bool HasState(const std::string& name) const { return Find(name) >= 0; }
    // Of the current state: time over clip length; the whole part counts its passes.
    float NormalizedTime() const { return current.NormalizedTime(); }
    // The length in seconds of the first clip with this name; 0 when there is none.
    float GetClipLength(const std::string& clipName) const;

    float Speed = 1;
    TimeKind UpdateTime = TimeKind::Scaled;
    // The name of every clip event passed.
    Event<const std::string&> EventFired;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct State {
        std::string Name;
        std::shared_ptr<const AnimationClip> Clip;
        float Speed = 1;
    };
    int Find(const std::string& name) const;
    void EnsureEntered();
    bool TryTransition();
    void Enter(int state, float fade, Ticks startAt);
    Ticks Scaled(Ticks delta, int state) const;

    std::vector<State> states;
    std::vector<AnimatorTransition> transitions;
    AnimatorParameters parameters;
    int defaultState = -1;
    int currentState = -1;
    int nextState = -1;
    ClipPlayback current;
    ClipPlayback next;
    Ticks fadeElapsed = 0;
    Ticks fadeDuration = 0;
    uint32_t changes = 0; // counts state changes, so an event handler's Play stops the frame's work
};

} // namespace engine
