#pragma once

#include "engine/tween/TweenCore.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Runtime;
class Sequence;
class Tween;

// Runs the tweens of one runtime. It is made the first time a runtime asks for
// it and advances every tween once per frame from one per-frame callback of
// the runtime's scheduler, that is after Update and before LateUpdate. It lives
// as long as that callback: when the runtime goes, so do its tweens, and
// handles to them read as inactive.
//
// Tweens are kept in slots with generation counts, so a handle to a finished
// tween never reaches a reused slot. Killing a tween takes effect at once for
// handles and callbacks; its slot is freed after the frame's update, never
// while the tween's own code may be running.
class TweenManager {
public:
    struct Private {};
    TweenManager(Private, Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& For(Runtime& runtime);

    // Takes a new tween and starts running it from the next update.
    Tween Add(std::unique_ptr<TweenCore> core);
    Sequence CreateSequence();

    // Kills the tweens keyed by `target` (the object or component they were made
    // for, or set with SetTarget); with `complete` they first jump to their end.
    // Tweens nested in sequences are left to their sequence. Returns how many.
    int KillTweensOf(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Running top-level tweens and sequences.
    size_t ActiveCount() const;

    // One frame: every running tween moves on by its clock's frame time. The
    // scheduler calls this; calling it again in the same frame does nothing.
    void Update();

    // For handles.
    TweenCore* Resolve(uint32_t slot, uint32_t generation) const;
    uint32_t GenerationOf(uint32_t slot) const { return slot < slots.size() ? slots[slot].Generation : 0; }
    void Kill(TweenCore& core, bool complete);
    // Moves `child` from the running list into `sequence` at `at`.
    bool Nest(SequenceCore& sequence, TweenCore& child, Ticks at);
    std::weak_ptr<TweenManager> WeakSelf() const { return self; }
    Runtime& GetRuntime() const { return runtime; }

private:
    struct Slot {
        std::unique_ptr<TweenCore> Core;
        uint32_t Generation = 1;
    };
    void DropSilently(TweenCore& core);
    void Release(uint32_t slot);
    void Compact();

    Runtime& runtime;
    std::weak_ptr<TweenManager> self;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> running; // top-level tweens in the order they were made
    int64_t lastFrame = -1;
    bool updating = false;
    bool dirty = false;
};

} // namespace engine
