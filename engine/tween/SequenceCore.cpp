/*
 * Plays children and callbacks on one timeline by moving a playhead over them. Adding items grows
 * Duration and is refused once Started is set; Startup then sorts them by start time. Apply splits
 * a step into passes, TimelineAt turns a place within a pass into timeline time, and MoveTo brings
 * the items there. Callbacks may re-enter or kill the sequence, so MoveTo checks `moves` and
 * Killed after each item.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

bool SequenceCore::Insert(Ticks at, TweenCore& child) {
    if (Started) return false;
    if (child.IsEndless()) {
        Log::Warning("[Tween] Sequence: an endless tween cannot be nested; it plays one pass");
        child.Loops = 1;
    }
    at = std::max<Ticks>(0, at);
    // The delay becomes part of the start and is cleared, so it is not waited for twice. Placed at
    // 1 s with a delay of 0.5 s and a length of 2 s, a child starts at 1.5 s and Duration becomes
    // at least 3.5 s.
    Ticks start = at + child.Delay;
    child.Delay = 0;
    child.DelayElapsed = 0;
    child.Parent = this;
    items.push_back({start, &child, {}});
    children.push_back(&child);
    // The place before the delay, so a joined tween lines up with where this one was put and not
    // with where it begins to move.
    lastStart = at;
    Duration = std::max(Duration, start + child.FullDuration());
    return true;
}

bool SequenceCore::InsertCallback(Ticks at, std::function<void()> callback) {
    if (Started) return false;
    at = std::max<Ticks>(0, at);
    items.push_back({at, nullptr, std::make_shared<const std::function<void()>>(std::move(callback))});
    lastStart = at;
    Duration = std::max(Duration, at);
    return true;
}

bool SequenceCore::AppendInterval(Ticks interval) {
    if (Started) return false;
    lastStart = Duration;
    Duration += std::max<Ticks>(0, interval);
    return true;
}

void SequenceCore::Startup() {
    // MoveTo stops at the first item beyond its target and so needs this order; a stable sort
    // keeps items with equal starts in the order they were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.Start < b.Start; });
}

Ticks SequenceCore::TimelineAt(int pass, Ticks inPass) const {
    // Odd passes of a yoyo run backwards: with Duration 4, 1 into pass 1 is timeline time 3.
    bool backwards = Loop == LoopType::Yoyo && pass % 2 == 1;
    return backwards ? Duration - inPass : inPass;
}

void SequenceCore::Apply(Ticks from, Ticks to) {
    if (Duration <= 0) {
        MoveTo(0);
        return;
    }
    int fromPass = PassAt(from);
    int toPass = PassAt(to);
    if (to < from && toPass != fromPass) {
        // Backwards into an earlier pass (only when nested in a yoyo): replay from the start.
        RewindChildren();
        fromPass = 0;
    }
    // Plays each pass to its end before the next, so a long step skips no callback: with Duration
    // 2, a step from 1 to 5 finishes pass 0, plays all of pass 1 and stops 1 into pass 2.
    for (int pass = fromPass;; ++pass) {
        // A yoyo pass begins where the last one ended, so its children must stay where they are.
        if (pass != fromPass && Loop != LoopType::Yoyo) RewindChildren();
        Ticks inPass = pass == toPass ? to - static_cast<Ticks>(pass) * Duration : Duration;
        if (!MoveTo(TimelineAt(pass, inPass)) || pass >= toPass) return;
    }
}

bool SequenceCore::MoveTo(Ticks target) {
    // A callback that rewinds or moves the sequence raises `moves`. The mismatch then ends this
    // move before it can overwrite the newer cursor.
    uint32_t serial = ++moves;
    Ticks before = cursor;
    if (target >= before) {
        for (size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (item.Start > target) break;
            if (!item.Child) {
                // Excludes the old playhead so a callback does not fire twice; the cursor of -1
                // lets one at time 0 fire.
                if (item.Start > before) Fire(item.Call);
            } else {
                TweenCore& child = *item.Child;
                Ticks local = std::min(target - item.Start, child.FullDuration());
                // An unstarted child may already stand at the wanted position, yet still needs
                // Goto to start it.
                if (!child.Started || child.Position != local) child.Goto(local);
            }
            if (Killed || serial != moves) return false;
        }
    } else {
        // Latest item first, so where two children drive the same value the earlier one writes
        // last.
        for (size_t i = items.size(); i-- > 0;) {
            Item& item = items[i];
            if (!item.Child) {
                // Excludes the old playhead here too: in a yoyo, a callback at the very end fires
                // on the way there and not again at the turn.
                if (item.Start < before && item.Start >= target) Fire(item.Call);
            } else {
                TweenCore& child = *item.Child;
                if (!child.Started) continue;
                // A child that begins after the target clamps to 0 and so returns to its start.
                Ticks local = std::clamp<Ticks>(target - item.Start, 0, child.FullDuration());
                if (child.Position != local) child.Goto(local);
            }
            if (Killed || serial != moves) return false;
        }
    }
    cursor = target;
    return true;
}

void SequenceCore::RewindChildren() {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->Child && it->Child->Started) it->Child->Rewind();
    // Before time 0, so that callbacks placed at 0 fire again in the next pass.
    cursor = -1;
}

void SequenceCore::Rewind() {
    // Stops a MoveTo still under way when one of its callbacks called Rewind.
    ++moves;
    RewindChildren();
    Position = 0;
    CompletedLoops = 0;
    Completed = false;
}

} // namespace engine
