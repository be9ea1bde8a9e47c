#pragma once

#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/tween/EaseCurve.h"
#include "shell/tween/Ease.h"
#include "shell/tween/LoopType.h"

#include <functional>

namespace Corvend::UITween {

// What every per-object tween shares: its timing, loops, easing and callbacks,
// and the state machine that advances it once per frame in scaled time. A
// tween is a component on its target's own object: it waits for the end of
// the frame it was made in (so set-up calls made right after still apply),
// then for its delay, then plays, and removes itself at the end of the frame
// in which it finished. Its callbacks never run once its object is gone.
class QVTweenBase : public engine::Component {
public:
    float delay = 0;
    // Passes to run: 0 or 1 for one, negative for endless.
    int loopCount = 0;
    Ease easeType = Ease::EaseIn;
    engine::EaseCurve animationCurve;
    LoopType loopType = LoopType::PingPong;
    std::function<void()> OnCompleteDeletegate;
    std::function<void(int)> OnLoopCompleteDelegate;
    bool isPlaying = false;
    bool isPaused = false;
    float elapsedTime = 0;
    float duration = 1;
    int elapsedLoop = 0;
    engine::EaseCurve linearAnimationCurve = engine::EaseCurve::Linear({{0, 0}, {1, 1}});

    QVTweenBase& SetDelay(float seconds);
    QVTweenBase& SetEase(Ease ease);
    // With PingPong a count of 2 or more is stored doubled: one count is a there-and-back.
    QVTweenBase& SetLoop(int count, LoopType type);
    // Stores the curve and eases by it.
    QVTweenBase& SetAnimation(engine::EaseCurve curve);
    QVTweenBase& OnComplete(std::function<void()> callback);
    QVTweenBase& OnLoopComplete(std::function<void(int)> callback);

    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    void PlayAfterDelay() { isPlaying = true; }
    // Starts the wait for the end of this frame; the entry operations call it.
    void Play();

    // The eased value of progress p (0..1) for each ease.
    static float EaseProgress(Ease ease, float p, const engine::EaseCurve& curve);

protected:
    void Update() override;

    // Shows the property at eased progress t.
    virtual void ApplyProgress(float t) = 0;
    // PingPong: the next pass runs from the end back to the start.
    virtual void SwapEnds() = 0;
    // The group-alpha and fill tweens do not start on an inactive object.
    virtual bool StartsOnlyWhenActive() const { return false; }

private:
    engine::Routine WaitForFrameEnd();
    void Step(float deltaTime);
};

} // namespace Corvend::UITween
