/*
 * Runs a tween from Play to its removal. Play starts a routine that leads, after the waits, to
 * isPlaying being set; from then on Update passes frame time to Step. Step turns elapsed time into
 * eased progress for the derived class and, at the end of a pass, either rewinds for another or
 * destroys the component.
 */
#include "shell/tween/QVTweenBase.h"

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace Corvend::UITween {

QVTweenBase& QVTweenBase::SetDelay(float seconds) {
    delay = seconds;
    return *this;
}

QVTweenBase& QVTweenBase::SetEase(Ease ease) {
    easeType = ease;
    return *this;
}

QVTweenBase& QVTweenBase::SetLoop(int count, LoopType type) {
    loopType = type;
    // A PingPong count of 3 is stored as 6 passes: OnLoopComplete gets 1 and 2, then the last pass
    // calls only OnComplete. A count of 1 stays a single one-way pass.
    loopCount = (type == LoopType::PingPong && count >= 2) ? count * 2 : count;
    return *this;
}

QVTweenBase& QVTweenBase::SetAnimation(engine::EaseCurve curve) {
    animationCurve = std::move(curve);
    easeType = Ease::Custom;
    return *this;
}

QVTweenBase& QVTweenBase::OnComplete(std::function<void()> callback) {
    OnCompleteDeletegate = std::move(callback);
    return *this;
}

QVTweenBase& QVTweenBase::OnLoopComplete(std::function<void(int)> callback) {
    OnLoopCompleteDelegate = std::move(callback);
    return *this;
}

void QVTweenBase::Play() {
    // No wait is started here, so the component stays on its object, idle, until Play is called
    // again.
    if (StartsOnlyWhenActive() && !GetGameObject().ActiveInHierarchy()) return;
    StartRoutine("Play", WaitForFrameEnd());
}

engine::Routine QVTweenBase::WaitForFrameEnd() {
    co_await engine::EndOfFrame();
    if (delay > 0) Invoke("PlayAfterDelay", delay, [this] { PlayAfterDelay(); });
    else PlayAfterDelay();
}

float QVTweenBase::EaseProgress(Ease ease, float p, const engine::EaseCurve& curve) {
    switch (ease) {
    case Ease::Linear: return p;
    case Ease::EaseIn: return p * p * p;
    case Ease::EaseOut: {
        float q = 1 - p;
        return 1 - q * q * q;
    }
    case Ease::Custom: return curve.Evaluate(p);
    }
    return p;
}

void QVTweenBase::Update() {
    if (isPlaying && !isPaused) Step(GetRuntime().Time().DeltaTime());
}

void QVTweenBase::Step(float deltaTime) {
    elapsedTime += deltaTime;
    // The clamp makes a pass end at exactly 1, and a duration of 0 gives 1 without dividing.
    float p = duration > 0 ? std::min(elapsedTime, duration) / duration : 1.f;
    float eased = easeType == Ease::Linear ? linearAnimationCurve.Evaluate(p) : EaseProgress(easeType, p, animationCurve);
    ApplyProgress(eased);
    if (elapsedTime < duration) return;

    isPlaying = false;
    elapsedLoop += 1;
    bool finished = loopCount == 0 || loopCount == 1 || (loopCount >= 2 && elapsedLoop >= loopCount);
    // A callback may destroy this object; nothing of it is touched afterwards then.
    engine::Weak<QVTweenBase> self(this);
    if (finished) {
        // The local copy keeps the callback alive even if it destroys the tween that stores it.
        if (auto callback = OnCompleteDeletegate) callback();
        if (self && !IsDestroying()) GetRuntime().Destroy(*this);
        return;
    }
    if (loopType == LoopType::PingPong) {
        SwapEnds();
        if (elapsedLoop % 2 == 0)
            if (auto callback = OnLoopCompleteDelegate) callback(elapsedLoop / 2);
    } else if (auto callback = OnLoopCompleteDelegate) {
        callback(elapsedLoop);
    }
    if (!self) return;
    // Time beyond the end of the pass is dropped, not carried over.
    elapsedTime = 0;
    isPlaying = true;
}

} // namespace Corvend::UITween
