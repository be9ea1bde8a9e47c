/*
 * Runs a state machine over clips. Play, CrossFade, the default entry and taken transitions all go
 * through Enter, which starts the clip playback. Update works in a fixed order: enter the default
 * state if there is none, try a transition, advance the playbacks, finish a fade that is due, then
 * pose the object. The current and next playbacks pair with currentState and nextState, so each
 * pair has to change together. States must be added before the transitions that name them.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const std::string Empty;
}

void Animator::AddState(std::string name, AnimationClip clip, float speed) {
    if (clip.Name.empty()) clip.Name = name;
    if (Find(name) >= 0) {
        Log::Warning("[Animator] AddState: state '" + name + "' already exists");
        return;
    }
    states.push_back({std::move(name), std::make_shared<const AnimationClip>(std::move(clip)), speed});
    if (defaultState < 0) defaultState = 0;
}

void Animator::SetDefaultState(const std::string& name) {
    int index = Find(name);
    if (index < 0) {
        Log::Warning("[Animator] SetDefaultState: no state '" + name + "'");
        return;
    }
    // Read only when the machine next enters its default state; a state already playing is left
    // alone.
    defaultState = index;
}

void Animator::AddTransition(AnimatorTransition transition) {
    // A negative ExitTime means there is none. With no condition either, nothing would hold the
    // transition back and it would pass on every try.
    if (transition.Conditions.empty() && transition.ExitTime < 0) {
        Log::Warning("[Animator] AddTransition: a transition to '" + transition.To +
                     "' needs a condition or an exit time");
        return;
    }
    // An empty From stands for any state. Since states are not removed, checking To here keeps the
    // index that TryTransition looks up valid.
    if (Find(transition.To) < 0 || (!transition.From.empty() && Find(transition.From) < 0)) {
        Log::Warning("[Animator] AddTransition: no state '" +
                     (Find(transition.To) < 0 ? transition.To : transition.From) + "'");
        return;
    }
    transitions.push_back(std::move(transition));
}

int Animator::Find(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].Name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::CurrentStateName() const {
    return currentState >= 0 ? states[static_cast<size_t>(currentState)].Name : Empty;
}

const std::string& Animator::NextStateName() const {
    return next.IsPlaying() && nextState >= 0 ? states[static_cast<size_t>(nextState)].Name : Empty;
}

float Animator::GetClipLength(const std::string& clipName) const {
    for (const auto& state : states)
        if (state.Clip->Name == clipName) return state.Clip->Length;
    return 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    int index = Find(state);
    if (index < 0) {
        Log::Warning("[Animator] Play: no state '" + state + "'");
        return;
    }
    // The start position in ticks: a 2 second clip at 0.25 starts 0.5 seconds in. A negative
    // position starts at 0.
    Ticks length = SecondsToTicks(std::max(0.f, states[static_cast<size_t>(index)].Clip->Length));
    Enter(index, 0, static_cast<Ticks>(std::llround(static_cast<double>(length) * std::max(0.f, normalizedTime))));
}

void Animator::CrossFade(const std::string& state, float duration) {
    int index = Find(state);
    if (index < 0) {
        Log::Warning("[Animator] CrossFade: no state '" + state + "'");
        return;
    }
    // A fade needs a source state; without one Enter would switch at once.
    EnsureEntered();
    Enter(index, duration, 0);
}

void Animator::EnsureEntered() {
    if (currentState >= 0 || defaultState < 0) return;
    Enter(defaultState, 0, 0);
}

void Animator::Enter(int state, float fade, Ticks startAt) {
    ++changes;
    const State& s = states[static_cast<size_t>(state)];
    if (fade > 0 && currentState >= 0) {
        // A fade interrupted by another starts from the state being faded to.
        if (next.IsPlaying()) {
            current.End();
            current = std::move(next);
            next = {};
            currentState = nextState;
        }
        nextState = state;
        next.Begin(s.Clip, s.Clip->Loop, GetGameObject(), startAt);
        fadeElapsed = 0;
        fadeDuration = SecondsToTicks(fade);
        return;
    }
    next.End();
    nextState = -1;
    currentState = state;
    current.Begin(s.Clip, s.Clip->Loop, GetGameObject(), startAt);
}

bool Animator::TryTransition() {
    auto taken = [&](const AnimatorTransition& t) {
        // Normalized time keeps growing over the passes of a loop, so an exit time of 0.9 also
        // holds at 2.3.
        if (t.ExitTime >= 0 && current.NormalizedTime() < t.ExitTime) return false;
        for (const auto& condition : t.Conditions)
            if (!parameters.Holds(condition)) return false;
        return true;
    };
    const std::string& here = CurrentStateName();
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : transitions) {
            bool anyState = t.From.empty();
            // Pass 0 looks at any-state transitions, pass 1 at those from the current state.
            if (anyState != (pass == 0)) continue;
            if (!anyState && t.From != here) continue;
            if (anyState && t.To == here && !t.CanTransitionToSelf) continue;
            if (!taken(t)) continue;
            // Triggers are cleared before the switch, so one SetTrigger drives one transition.
            parameters.Consume(t.Conditions);
            Enter(Find(t.To), t.Duration, 0);
            return true;
        }
    }
    return false;
}

Ticks Animator::Scaled(Ticks delta, int state) const {
    // The two speeds multiply: 100 ticks at Speed 2 in a state of speed 0.5 stay 100. A negative
    // product gives 0, so clips never run backwards.
    double speed = static_cast<double>(Speed) * (state >= 0 ? states[static_cast<size_t>(state)].Speed : 1.f);
    return static_cast<Ticks>(std::llround(static_cast<double>(delta) * std::max(0.0, speed)));
}

void Animator::OnEnable() { EnsureEntered(); }

void Animator::OnDisable() {
    current.End();
    next.End();
    currentState = -1;
    nextState = -1;
    // Tells an Update in progress that a handler disabled the object.
    ++changes;
}

void Animator::Update() {
    // Covers states that were added after OnEnable ran.
    EnsureEntered();
    if (!current.IsPlaying()) return;
    Time& time = GetRuntime().Time();
    Ticks delta = UpdateTime == TimeKind::Scaled ? time.DeltaTicks() : time.UnscaledDeltaTicks();
    // No transition is tried during a fade, so a trigger set meanwhile stays set until the fade is
    // over.
    if (!next.IsPlaying()) TryTransition();

    // Taken after TryTransition, whose own Enter raises the count; a later difference comes from
    // an event handler, and the rest of the frame is dropped.
    uint32_t mine = changes;
    auto raise = [this](const AnimationClip::Event& e) { EventFired.Invoke(e.Name); };
    if (!current.Advance(Scaled(delta, currentState), raise, {}) || changes != mine) return;
    if (next.IsPlaying()) {
        if (!next.Advance(Scaled(delta, nextState), raise, {}) || changes != mine) return;
        // The fade counts the unscaled-by-speed delta, so Speed and the state speeds don't alter
        // its duration.
        fadeElapsed += delta;
        if (fadeElapsed >= fadeDuration) {
            current.End();
            current = std::move(next);
            next = {};
            currentState = nextState;
            nextState = -1;
        }
    }
    GameObject& object = GetGameObject();
    if (next.IsPlaying()) {
        // With 3 of 12 ticks elapsed, the source is sampled at 0.75 and the destination at 0.25.
        float weight = fadeDuration > 0 ? static_cast<float>(static_cast<double>(fadeElapsed) / fadeDuration) : 1.f;
        current.Sample(object, 1 - weight);
        next.Sample(object, weight);
    } else {
        current.Sample(object, 1);
    }
}

} // namespace engine
