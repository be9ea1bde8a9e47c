/*
 * Calls live in slots of one entry table; timed ones also wait in one of two heaps, ordered by due
 * time and then by sequence number, and per-frame ones in a list. Add fills a slot, Tick fires
 * what is due, and Release frees the slot and raises its generation, which turns old handles off.
 * Cancelling leaves the heap or list item behind, to be recognised as stale and dropped when Tick
 * reaches it. Handles reach the scheduler through a shared anchor.
 */
#include "engine/schedule/Scheduler.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

void ScheduleHandle::Cancel() {
    if (anchor && anchor->Owner) anchor->Owner->Cancel(*this);
}

bool ScheduleHandle::IsActive() const { return anchor && anchor->Owner && anchor->Owner->IsActive(*this); }

// The anchor is a plain allocation because its count must not be atomic; it is
// freed by whichever of the scheduler and its last handle lets go last.
Scheduler::Scheduler() : anchor(new detail::SchedulerAnchor{this, 1}) {}

Scheduler::~Scheduler() {
    // Handles still around find a null Owner from here on, so they read as inactive and their
    // Cancel does nothing.
    anchor->Owner = nullptr;
    if (--anchor->References == 0) delete anchor;
}

ScheduleHandle Scheduler::After(double seconds, std::function<void()> fn, TimeKind kind, Owner owner) {
    return Add(std::move(fn), std::move(owner), kind, SecondsToTicks(seconds), -1, false);
}

ScheduleHandle Scheduler::Every(double delay, double interval, std::function<void()> fn, TimeKind kind, Owner owner) {
    Ticks step = SecondsToTicks(interval);
    // An interval below 0 marks a one-time call, so a negative one is raised to 0 to keep the call
    // repeating.
    return Add(std::move(fn), std::move(owner), kind, SecondsToTicks(delay), step < 0 ? 0 : step, false);
}

ScheduleHandle Scheduler::EachFrame(std::function<void()> fn, Owner owner) {
    return Add(std::move(fn), std::move(owner), TimeKind::Unscaled, 0, 0, true);
}

ScheduleHandle Scheduler::Add(std::function<void()> fn, Owner owner, TimeKind kind, Ticks delay, Ticks interval,
                              bool everyFrame) {
    // An empty function takes no slot, and the caller gets a handle that is not valid.
    if (!fn) return {};
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries.size());
        entries.emplace_back();
    }
    Entry& e = entries[slot];
    e.Fn = std::move(fn);
    e.HasOwner = !owner.expired();
    e.OwnerToken = std::move(owner);
    e.Alive = true;
    e.EveryFrame = everyFrame;
    e.Kind = kind;
    // Delays count from the times given to the latest Tick. A negative delay becomes 0: at time
    // 1000, a delay of -5 is due at 1000.
    e.Due = Now(kind) + (delay < 0 ? 0 : delay);
    e.Interval = interval;
    e.Sequence = nextSequence++;
    ++activeCount;
    if (everyFrame) {
        frameCallbacks.emplace_back(slot, e.Generation);
    } else {
        (kind == TimeKind::Scaled ? scaledHeap : unscaledHeap).push({e.Due, e.Sequence, slot});
    }
    return ScheduleHandle(anchor, slot, e.Generation);
}

void Scheduler::Release(uint32_t slot) {
    Entry& e = entries[slot];
    // Releasing a slot twice would list it twice as free, and two later calls would share it.
    if (!e.Alive) return;
    e.Alive = false;
    e.Fn = nullptr;
    e.OwnerToken.reset();
    // A handle made with generation 1 stops matching once the slot is at 2, even after the slot is
    // reused.
    ++e.Generation;
    --activeCount;
    freeSlots.push_back(slot);
}

void Scheduler::Cancel(const ScheduleHandle& handle) {
    if (handle.slot >= entries.size()) return;
    if (entries[handle.slot].Generation != handle.generation) return;
    Release(handle.slot);
}

bool Scheduler::IsActive(const ScheduleHandle& handle) const {
    if (handle.slot >= entries.size()) return false;
    const Entry& e = entries[handle.slot];
    return e.Alive && e.Generation == handle.generation && !OwnerGone(e);
}

void Scheduler::Clear() {
    // The table keeps its size, so the raised generations survive and old handles cannot match
    // calls added later.
    for (uint32_t i = 0; i < entries.size(); ++i) Release(i);
    scaledHeap = {};
    unscaledHeap = {};
    frameCallbacks.clear();
}

namespace {
// An exception ends just this call: the firing loop goes on, and a repeating call keeps its
// schedule.
void SafeCall(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Scheduler] Call: ") + e.what());
    } catch (...) {
        Log::Error("[Scheduler] Call: unknown exception");
    }
}
} // namespace

void Scheduler::FireDue(Heap& heap, Ticks now, uint64_t sequenceLimit) {
    while (!heap.empty()) {
        Pending top = heap.top();
        if (top.Due > now || top.Sequence >= sequenceLimit) break;
        heap.pop();
        Entry& e = entries[top.Slot];
        // Stale item: its slot was released, or now holds a call with another sequence number.
        if (!e.Alive || e.Sequence != top.Sequence) continue;
        if (OwnerGone(e)) {
            Release(top.Slot);
            continue;
        }
        uint32_t generation = e.Generation;
        bool repeating = e.Interval >= 0;
        // Copy: the call may schedule more work and grow the entry table.
        std::function<void()> fn = repeating ? e.Fn : std::move(e.Fn);
        // Released before the call runs, so its handle already reads as inactive inside the call
        // and the slot can be reused there.
        if (!repeating) Release(top.Slot);
        SafeCall(fn);
        if (repeating) {
            // Looked up again because the table may have moved during the call, which may also
            // have cancelled itself and let another call take the slot.
            Entry& again = entries[top.Slot];
            if (!again.Alive || again.Generation != generation) continue;
            again.Due += again.Interval;
            // A late call fires once instead of catching up: due 100 with interval 50 at time 400
            // moves to 150, then to 450.
            if (again.Due <= now && again.Interval > 0) again.Due = now + again.Interval;
            again.Sequence = nextSequence++;
            heap.push({again.Due, again.Sequence, top.Slot});
        }
    }
}

void Scheduler::Tick(Ticks scaled, Ticks unscaled) {
    scaledNow = scaled;
    unscaledNow = unscaled;
    // Taken once for both heaps, so an unscaled call added by a scaled one also waits for a later
    // Tick.
    uint64_t limit = nextSequence;
    FireDue(scaledHeap, scaledNow, limit);
    FireDue(unscaledHeap, unscaledNow, limit);

    size_t count = frameCallbacks.size();
    size_t write = 0;
    for (size_t i = 0; i < frameCallbacks.size(); ++i) {
        auto [slot, generation] = frameCallbacks[i];
        Entry* e = &entries[slot];
        bool live = e->Alive && e->Generation == generation;
        if (live && OwnerGone(*e)) {
            Release(slot);
            live = false;
        }
        // Callbacks added during this loop lie at or past count: they are kept but first run in
        // the next Tick.
        if (live && i < count) {
            // Run from a copy, since a callback that cancels itself clears the stored function
            // while it is still running.
            std::function<void()> fn = e->Fn;
            SafeCall(fn);
            e = &entries[slot];
            live = e->Alive && e->Generation == generation;
        }
        // Live items move down over dropped ones in their old order; write never passes i, so
        // nothing unread is overwritten.
        if (live) frameCallbacks[write++] = frameCallbacks[i];
    }
    frameCallbacks.resize(write);
}

} // namespace engine
