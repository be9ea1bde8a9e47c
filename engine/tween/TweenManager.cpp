/*
 * Keeps one manager per runtime, owns its tween cores in reusable slots and steps the top-level
 * ones once a frame. Add puts a core into a slot and its index into the running list; Update
 * advances those cores, kills the completed ones and then lets Compact tidy up. Kill and
 * DropSilently only mark a core and set the dirty flag, so cores are destroyed in Compact, after
 * the update loop has stopped using them. Callbacks may add or kill tweens during the loops, which
 * is why these go by index over a count taken beforehand.
 */
#include "engine/tween/TweenManager.h"

#include "engine/scene/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// One manager per live runtime. The scheduler's per-frame callback holds the
// only strong reference, so an entry expires with its runtime and a new runtime
// at the same address never meets the old tweens.
std::vector<std::pair<const Runtime*, std::weak_ptr<TweenManager>>>& Registry() {
    static std::vector<std::pair<const Runtime*, std::weak_ptr<TweenManager>>> registry;
    return registry;
}

} // namespace

TweenManager::TweenManager(Private, Runtime& r) : runtime(r) {}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::For(Runtime& runtime) {
    auto& registry = Registry();
    std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
    for (auto& [owner, weak] : registry)
        if (owner == &runtime)
            if (auto manager = weak.lock()) return *manager;
    auto manager = std::make_shared<TweenManager>(Private{}, runtime);
    // Handles get their weak reference from self, so it must be set before the first Add;
    // otherwise the handles would read as inactive.
    manager->self = manager;
    registry.emplace_back(&runtime, manager);
    runtime.GetScheduler().EachFrame([manager] { manager->Update(); });
    return *manager;
}

Tween TweenManager::Add(std::unique_ptr<TweenCore> core) {
    if (!core) return {};
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        // Growing this vector moves the slots but not the cores, which sit behind unique_ptr, so a
        // core that is running while its callback adds a tween stays where it is.
        slots.emplace_back();
    }
    core->Slot = index;
    slots[index].Core = std::move(core);
    running.push_back(index);
    return Tween(self, index, slots[index].Generation);
}

Sequence TweenManager::CreateSequence() {
    Tween tween = Add(std::make_unique<SequenceCore>());
    return Sequence(self, tween.slot, tween.generation);
}

TweenCore* TweenManager::Resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    if (s.Generation != generation || !s.Core) return nullptr;
    // A nested tween ends with any sequence around it, so a killed ancestor makes the handle
    // inactive even before the slot is released.
    for (const TweenCore* core = s.Core.get(); core; core = core->Parent)
        if (core->Killed) return nullptr;
    return s.Core.get();
}

bool TweenManager::Nest(SequenceCore& sequence, TweenCore& child, Ticks at) {
    if (!sequence.Insert(at, child)) return false;
    dirty = true; // it leaves the running list
    return true;
}

void TweenManager::Kill(TweenCore& core, bool complete) {
    if (core.Killed) return;
    if (complete && !core.IsEndless() && !core.Completed) {
        core.Goto(core.FullDuration());
        // A callback raised by the jump may already have killed the tween; going on would raise
        // OnKill twice.
        if (core.Killed) return;
    }
    // Set before OnKill runs, so a Kill from inside that callback finds the tween inactive and
    // stops.
    core.Killed = true;
    dirty = true;
    TweenCore::Fire(core.OnKill);
}

void TweenManager::DropSilently(TweenCore& core) {
    core.Killed = true;
    dirty = true;
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = slots[running[i]].Core.get();
        if (!core || core->Killed || core->Parent || core->Target.Key() != target) continue;
        if (!core->Target.IsAlive()) {
            DropSilently(*core);
            continue;
        }
        Kill(*core, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = slots[running[i]].Core.get();
        if (!core || core->Killed || core->Parent) continue;
        Kill(*core, complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    for (uint32_t index : running) {
        const TweenCore* core = slots[index].Core.get();
        if (core && !core->Killed && !core->Parent && core->Target.Key() == target && core->Target.IsAlive())
            return true;
    }
    return false;
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (uint32_t index : running) {
        const TweenCore* core = slots[index].Core.get();
        if (core && !core->Killed && !core->Parent && core->Target.IsAlive()) ++count;
    }
    return count;
}

void TweenManager::Update() {
    int64_t frame = runtime.Time().FrameCount();
    // The frame number stops a second step in the same frame, and the flag stops a callback from
    // re-entering the loop.
    if (updating || frame == lastFrame) return;
    lastFrame = frame;
    updating = true;
    Ticks scaled = runtime.Time().DeltaTicks();
    Ticks unscaled = runtime.Time().UnscaledDeltaTicks();
    // Tweens made by callbacks during this loop start on the next frame.
    size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = slots[running[i]].Core.get();
        if (!core || core->Killed || core->Parent) continue;
        if (!core->Target.IsAlive()) {
            DropSilently(*core);
            continue;
        }
        if (core->Paused) continue;
        core->Advance(core->Clock == TimeKind::Scaled ? scaled : unscaled);
        if (!core->Killed && core->Completed) Kill(*core, false);
    }
    updating = false;
    if (dirty) Compact();
}

void TweenManager::Release(uint32_t index) {
    Slot& s = slots[index];
    if (!s.Core) return;
    if (s.Core->IsSequence())
        for (TweenCore* child : static_cast<SequenceCore&>(*s.Core).Children()) Release(child->Slot);
    s.Core.reset();
    // A handle made with generation 1 no longer matches once this reads 2, even after the slot is
    // reused.
    ++s.Generation;
    freeSlots.push_back(index);
}

void TweenManager::Compact() {
    dirty = false;
    size_t write = 0;
    for (size_t i = 0; i < running.size(); ++i) {
        uint32_t index = running[i];
        TweenCore* core = slots[index].Core.get();
        if (!core) continue;
        if (core->Killed && !core->Parent) {
            Release(index);
            continue;
        }
        if (core->Parent) continue; // now run by its sequence
        // Survivors slide forward in place and keep their order: if 4, 7 and 9 are listed and 7
        // was killed, the list becomes 4, 9.
        running[write++] = index;
    }
    running.resize(write);
}

} // namespace engine
