/*
 * Builds a sequence through a chainable handle. Append, Join and Insert meet in Place, which
 * checks both sides and has their common manager nest the child, while intervals and callbacks go
 * straight to the SequenceCore. Each of these looks up its core through Unstarted and adds nothing
 * when that yields no sequence.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
SequenceCore* AsSequence(TweenCore* core) {
    return core && core->IsSequence() ? static_cast<SequenceCore*>(core) : nullptr;
}
} // namespace

void Sequence::Place(const TweenHandle& tween, bool atLastStart, float seconds, const char* operation) {
    SequenceCore* sequence = AsSequence(Unstarted(operation));
    auto owner = manager.lock();
    if (!sequence || !owner) return;
    TweenCore* child = tween.Core();
    // Both must belong to the same manager, since that manager does the nesting.
    if (!child || tween.manager.lock() != owner) {
        Log::Warning(std::string("[Tween] ") + operation + ": the tween is not active");
        return;
    }
    // Nesting a sequence in itself would form a cycle, and a child can have only one parent to
    // drive it.
    if (child == sequence || child->Parent || child->Started) {
        Log::Warning(std::string("[Tween] ") + operation + ": the tween is already running or nested");
        return;
    }
    // Negative `seconds` asks for a place relative to the timeline. After appending items of 0.15
    // s and 0.1 s without delays, Join lands at 0.15 s and Append at 0.25 s.
    Ticks at = seconds < 0 ? (atLastStart ? sequence->LastStart() : sequence->Duration) : SecondsToTicks(seconds);
    owner->Nest(*sequence, *child, at);
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    Place(tween, false, -1, "Append");
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    Place(tween, true, -1, "Join");
    return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween) {
    // Clamped here because Place would read a negative time as the end of the timeline.
    Place(tween, false, seconds < 0 ? 0 : seconds, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* sequence = AsSequence(Unstarted("AppendInterval")))
        sequence->AppendInterval(SecondsToTicks(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* sequence = AsSequence(Unstarted("AppendCallback")))
        sequence->InsertCallback(sequence->Duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (SequenceCore* sequence = AsSequence(Unstarted("InsertCallback")))
        sequence->InsertCallback(SecondsToTicks(seconds < 0 ? 0 : seconds), std::move(callback));
    return *this;
}

// Carries the same slot and generation, so both handles refer to the same sequence.
Tween Sequence::AsTween() const { return Tween(manager, slot, generation); }

} // namespace engine
