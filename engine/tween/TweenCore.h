#pragma once

#include "engine/schedule/Scheduler.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/EaseFunctions.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class SequenceCore;

// The state a single tween and a sequence share: timing, loops, easing, the
// bound target and the callbacks. The playhead is a position in ticks along
// the whole timeline (every pass, the delay excluded), so a tween ends on the
// same frame on every machine. Owned by the TweenManager; game code holds
// Tween handles instead.
class TweenCore {
public:
    using Callback = std::shared_ptr<const std::function<void()>>;

    virtual ~TweenCore() = default;

    // Settings.
    Ticks Delay = 0;
    Ticks Duration = 0; // one pass
    int Loops = 1; // -1: endless
    LoopType Loop = LoopType::Restart;
    TimeKind Clock = TimeKind::Scaled;
    Ease EaseType = Ease::OutQuad;
    EaseShape Shape;
    std::shared_ptr<const EaseCurve> Curve;
    TweenTarget Target;
    bool Relative = false;
    Callback OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;

    // State.
    uint32_t Slot = 0;
    SequenceCore* Parent = nullptr;
    bool Killed = false;
    bool Paused = false;
    bool Started = false;
    bool Completed = false;
    Ticks DelayElapsed = 0;
    Ticks Position = 0;
    int CompletedLoops = 0;

    bool IsEndless() const { return Loops < 0 && Duration > 0; }
    // The whole timeline, every pass; -1 when endless.
    Ticks FullDuration() const;

    // A top-level step: the delay runs out first, then the playhead moves on.
    void Advance(Ticks delta);
    // Moves the playhead to `position` and raises the callbacks on the way.
    void Goto(Ticks position);
    // Back to the start of the first pass without callbacks (a sequence restarting).
    virtual void Rewind() = 0;

    // Turns a value tween around: it jumps to its end value now and tweens back
    // to where the target was. False for tweens that cannot.
    virtual bool MakeFrom() { return false; }
    virtual bool IsSequence() const { return false; }

    static void Fire(const Callback& callback);

protected:
    virtual void Startup() {}
    // Shows the target at `to`; `from` is where the playhead was.
    virtual void Apply(Ticks from, Ticks to) = 0;

    int PassAt(Ticks position) const;
    // Progress through the pass at `position`, 0..1, running backwards on the
    // way back of a yoyo; not eased.
    float ProgressAt(Ticks position) const;
    float Eased(float progress) const;
    int CompletedLoopsAt(Ticks position) const;
};

} // namespace engine
