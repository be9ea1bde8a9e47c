/*
 * Moves a playhead along a timeline measured in ticks and raises the callbacks it passes. Advance
 * spends the delay and hands the remaining time to Goto, which clamps the position, runs Startup
 * once, has the subclass show the result through Apply and then reports updates, finished passes
 * and completion. Callbacks may kill the tween or move it, so Goto checks its state again before
 * going on.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

Ticks TweenCore::FullDuration() const {
    if (Duration <= 0) return 0;
    if (Loops < 0) return -1;
    return Duration * (Loops < 1 ? 1 : Loops);
}

void TweenCore::Fire(const Callback& callback) {
    if (!callback || !*callback) return;
    Callback keep = callback; // the callback may replace itself
    try {
        (*keep)();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Tween] Callback: ") + e.what());
    } catch (...) {
        Log::Error("[Tween] Callback: unknown exception");
    }
}

void TweenCore::Advance(Ticks delta) {
    if (DelayElapsed < Delay) {
        DelayElapsed += delta;
        if (DelayElapsed < Delay) return;
        // With a delay of 100 and 90 already elapsed, a step of 30 reaches 120, so the 20 left
        // over move the playhead.
        delta = DelayElapsed - Delay;
    }
    Goto(Position + delta);
}

void TweenCore::Goto(Ticks to) {
    // A nested tween whose target went is skipped, callbacks and all; its sequence goes on.
    if (!Target.IsAlive()) return;
    Ticks full = FullDuration();
    if (to < 0) to = 0;
    if (full >= 0 && to > full) to = full;
    if (!Started) {
        Started = true;
        Startup();
        Fire(OnStart);
        if (Killed || Position != 0) return; // the callback may have completed it
    }
    Ticks from = Position;
    Position = to;
    Apply(from, to);
    if (Killed || Position != to) return; // a callback moved the playhead itself
    Fire(OnUpdate);
    if (Killed) return;
    int loops = CompletedLoopsAt(to);
    if (to < from) {
        CompletedLoops = loops;
        // Moving back clears completion, so reaching the end again raises OnComplete again.
        Completed = false;
        return;
    }
    while (CompletedLoops < loops) {
        ++CompletedLoops;
        Fire(OnStepComplete);
        if (Killed) return;
    }
    if (full >= 0 && to == full && !Completed) {
        Completed = true;
        Fire(OnComplete);
    }
}

int TweenCore::PassAt(Ticks position) const {
    if (Duration <= 0) return 0;
    auto pass = static_cast<int>(position / Duration);
    // The exact end still belongs to the last pass: with Duration 10 and Loops 2, position 20
    // gives pass 1 and progress 1, not the start of a third pass; a yoyo turns that into 0.
    if (Loops >= 1 && pass >= Loops) pass = Loops - 1;
    return pass;
}

float TweenCore::ProgressAt(Ticks position) const {
    if (Duration <= 0) return 1;
    int pass = PassAt(position);
    Ticks inPass = position - static_cast<Ticks>(pass) * Duration;
    auto t = static_cast<float>(static_cast<double>(inPass) / static_cast<double>(Duration));
    if (Loop == LoopType::Yoyo && pass % 2 == 1) t = 1 - t;
    return t;
}

float TweenCore::Eased(float progress) const {
    if (EaseType == Ease::Custom && Curve) return Curve->Evaluate(progress);
    return EaseFunctions::Evaluate(EaseType, progress, Shape);
}

int TweenCore::CompletedLoopsAt(Ticks position) const {
    Ticks full = FullDuration();
    if (full >= 0 && position >= full) return Duration <= 0 ? 1 : (Loops < 1 ? 1 : Loops);
    if (Duration <= 0) return 0;
    return static_cast<int>(position / Duration);
}

} // namespace engine
