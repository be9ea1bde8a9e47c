#pragma once

#include "engine/time/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <utility>
#include <vector>

namespace engine {

enum class TimeKind { Scaled, Unscaled };

class Scheduler;

namespace detail {
// What handles hold on to: it outlives its scheduler for as long as a handle
// refers to it. Counted without atomics, since handles live on the main thread.
struct SchedulerAnchor {
    Scheduler* Owner = nullptr;
    uint32_t References = 1;
};
} // namespace detail

// Cancellable handle to a scheduled call. Copies refer to the same call; a
// handle to a call that fired (once), was cancelled or whose owner died reads
// as inactive. Handles belong to the main thread, like the scheduler.
class ScheduleHandle {
public:
    ScheduleHandle() = default;
    ScheduleHandle(const ScheduleHandle& other) : anchor(other.anchor), slot(other.slot), generation(other.generation) {
        if (anchor) ++anchor->References;
    }
    ScheduleHandle(ScheduleHandle&& other) noexcept
        : anchor(std::exchange(other.anchor, nullptr)), slot(other.slot), generation(other.generation) {}
    ScheduleHandle& operator=(ScheduleHandle other) noexcept {
        std::swap(anchor, other.anchor);
        slot = other.slot;
        generation = other.generation;
        return *this;
    }
    ~ScheduleHandle() { Release(); }

    void Cancel();
    bool IsActive() const;
    bool IsValid() const { return anchor && anchor->Owner; }

private:
    friend class Scheduler;
    ScheduleHandle(detail::SchedulerAnchor* a, uint32_t slot_, uint32_t generation_)
        : anchor(a), slot(slot_), generation(generation_) {
        ++anchor->References;
    }
    void Release() {
        if (anchor && --anchor->References == 0) delete anchor;
        anchor = nullptr;
    }
    detail::SchedulerAnchor* anchor = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

// The one frame scheduler: delayed calls in scaled or unscaled time, repeating
// calls and per-frame callbacks. All on the main thread. A call made with an
// owner token never runs once that owner is gone. Calls added while the
// scheduler is firing run no earlier than the next frame.
class Scheduler {
public:
    using Owner = std::weak_ptr<const void>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    ScheduleHandle After(double seconds, std::function<void()> fn, TimeKind kind = TimeKind::Scaled, Owner owner = {});
    // First call after `delay`, then every `interval` (an interval of 0 means every frame).
    ScheduleHandle Every(double delay, double interval, std::function<void()> fn, TimeKind kind = TimeKind::Scaled,
                         Owner owner = {});
    // Runs every frame until cancelled or its owner dies.
    ScheduleHandle EachFrame(std::function<void()> fn, Owner owner = {});

    void Cancel(const ScheduleHandle& handle);
    bool IsActive(const ScheduleHandle& handle) const;
    size_t ActiveCount() const { return activeCount; }
    void Clear();

    // Fires the timed calls due at the given times, then the per-frame callbacks.
    void Tick(Ticks scaledNow, Ticks unscaledNow);

private:
    struct Entry {
        std::function<void()> Fn;
        Owner OwnerToken;
        bool HasOwner = false;
        bool Alive = false;
        bool EveryFrame = false;
        TimeKind Kind = TimeKind::Scaled;
        Ticks Due = 0;
        Ticks Interval = -1; // < 0: once
        uint32_t Generation = 1;
        uint64_t Sequence = 0;
    };
    // A slot's sequence number changes whenever it is rescheduled or reused, so
    // it also tells a stale heap entry from a live one.
    struct Pending {
        Ticks Due;
        uint64_t Sequence;
        uint32_t Slot;
        bool operator>(const Pending& o) const { return Due != o.Due ? Due > o.Due : Sequence > o.Sequence; }
    };
    using Heap = std::priority_queue<Pending, std::vector<Pending>, std::greater<Pending>>;

    ScheduleHandle Add(std::function<void()> fn, Owner owner, TimeKind kind, Ticks delay, Ticks interval, bool everyFrame);
    void Release(uint32_t slot);
    void FireDue(Heap& heap, Ticks now, uint64_t sequenceLimit);
    Ticks Now(TimeKind kind) const { return kind == TimeKind::Scaled ? scaledNow : unscaledNow; }
    static bool OwnerGone(const Entry& e) { return e.HasOwner && e.OwnerToken.expired(); }

    std::vector<Entry> entries;
    std::vector<uint32_t> freeSlots;
    Heap scaledHeap;
    Heap unscaledHeap;
    std::vector<std::pair<uint32_t, uint32_t>> frameCallbacks; // slot, generation
    uint64_t nextSequence = 1;
    size_t activeCount = 0;
    Ticks scaledNow = 0;
    Ticks unscaledNow = 0;
    detail::SchedulerAnchor* anchor; // lets handles outlive the scheduler safely
};

} // namespace engine
