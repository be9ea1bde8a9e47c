/*
 * Runs coroutines step by step and owns their frames. Start registers an entry and runs its first
 * step at once; later steps come from Resume, which checks what each live entry waits for. The
 * awaiters write into the entry's Wait during a step, and Step reads it afterwards to tell a
 * suspended routine from one that has ended. Ended entries are only marked dead, and Compact
 * removes them after the pass.
 */
#include "engine/schedule/RoutineRunner.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

// Resume sets these before it steps a routine, so waits begun between passes count from the
// readings of the last one.
int64_t detail::RoutineClock::Frame = 0;
Ticks detail::RoutineClock::Scaled = 0;
Ticks detail::RoutineClock::Unscaled = 0;

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Routine] Step: ") + e.what());
    } catch (...) {
        Log::Error("[Routine] Step: unknown exception");
    }
    // The final awaiter sees this flag and does not resume an awaiting parent, so an exception in
    // a sub-routine ends the whole chain.
    if (Wait) Wait->Failed = true;
}

RoutineRunner::~RoutineRunner() { Clear(); }

RoutineHandle RoutineRunner::Start(Routine routine, const void* ownerKey, Owner owner, std::string name) {
    if (!routine.IsValid()) return {};
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.Id = nextId++;
    e.OwnerKey = ownerKey;
    // Read before the token is moved away. It tells a routine started without an owner from one
    // whose owner has since gone.
    e.HasOwner = !owner.expired();
    e.OwnerToken = std::move(owner);
    e.Name = std::move(name);
    e.Root = routine.Release();
    // The promise keeps this address, which holds because entries live on the heap and do not move
    // when the list grows.
    e.Root.promise().Wait = &e.Wait;
    e.Wait.Leaf = e.Root;
    byId[e.Id] = &e;
    byOwner[ownerKey].push_back(&e);
    entries.push_back(std::move(entry));
    Step(e);
    if (e.Dead) return {};
    return RoutineHandle(e.Id);
}

void RoutineRunner::Step(Entry& e) {
    std::coroutine_handle<> leaf = e.Wait.Leaf;
    // Stays None unless the routine suspends on one of the wait awaiters, so None after the step
    // means nothing is left to wake it.
    e.Wait.Kind = detail::WaitKind::None;
    e.Wait.Condition = nullptr;
    e.Running = true;
    leaf.resume();
    e.Running = false;
    if (e.Wait.Done || e.Wait.Failed || e.StopRequested || e.Wait.Kind == detail::WaitKind::None) Kill(e);
}

void RoutineRunner::Unindex(const Entry& e) {
    auto owned = byOwner.find(e.OwnerKey);
    if (owned == byOwner.end()) return;
    std::vector<Entry*>& list = owned->second;
    auto at = std::find(list.begin(), list.end(), &e);
    if (at != list.end()) {
        *at = list.back();
        list.pop_back();
    }
    if (list.empty()) byOwner.erase(owned);
}

void RoutineRunner::Kill(Entry& e) {
    if (e.Dead) return;
    // Marked and unindexed before the frame goes, so a destructor that stops this routine again
    // finds nothing to do.
    e.Dead = true;
    byId.erase(e.Id);
    Unindex(e);
    // A coroutine can't be destroyed in the middle of its own step, so the frame is left for
    // Compact to take after the step has returned.
    if (e.Running) {
        e.StopRequested = true;
        return;
    }
    auto root = std::exchange(e.Root, {});
    e.Wait.Condition = nullptr;
    // Destroying the frame runs the routine's local destructors; they may stop or start routines.
    if (root) root.destroy();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    auto it = byId.find(handle.id);
    if (it == byId.end()) return;
    Entry& e = *it->second;
    if (e.Running) {
        e.StopRequested = true;
        return;
    }
    Kill(e);
}

template <class Select>
void RoutineRunner::StopOwned(const void* ownerKey, Select&& select) {
    auto owned = byOwner.find(ownerKey);
    if (owned == byOwner.end()) return;
    // Killing edits the index, and a routine's destructors may start or stop others.
    size_t first = stopping.size();
    // The buffer serves as a stack: if this call holds two entries from 0, a nested one starts at
    // 2 and trims back to 2 when it ends.
    for (Entry* e : owned->second)
        if (select(*e)) stopping.push_back(e);
    for (size_t i = first; i < stopping.size(); ++i) {
        Entry& e = *stopping[i];
        if (e.Dead) continue;
        if (e.Running) e.StopRequested = true;
        else Kill(e);
    }
    stopping.resize(first);
}

void RoutineRunner::StopByName(const void* ownerKey, const std::string& name) {
    StopOwned(ownerKey, [&](const Entry& e) { return e.Name == name; });
}

void RoutineRunner::StopAll(const void* ownerKey) {
    StopOwned(ownerKey, [](const Entry&) { return true; });
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    auto it = byId.find(handle.id);
    return it != byId.end() && !it->second->StopRequested;
}

size_t RoutineRunner::CountFor(const void* ownerKey) const {
    auto owned = byOwner.find(ownerKey);
    if (owned == byOwner.end()) return 0;
    return static_cast<size_t>(
        std::count_if(owned->second.begin(), owned->second.end(), [](const Entry* e) { return !e->StopRequested; }));
}

bool RoutineRunner::IsDue(Entry& e, int64_t frame, Ticks scaled, Ticks unscaled, bool endOfFrame) {
    using detail::WaitKind;
    const auto& w = e.Wait;
    if (endOfFrame) return w.Kind == WaitKind::EndOfFrame;
    // A wait begun in frame 10 is first looked at in frame 11, even with a zero duration.
    if (frame <= w.Frame) return false;
    switch (w.Kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::ScaledUntil: return scaled >= w.Until;
    case WaitKind::UnscaledUntil: return unscaled >= w.Until;
    case WaitKind::Condition:
        try {
            return !w.Condition || w.Condition();
        } catch (const std::exception& ex) {
            Log::Error(std::string("[Routine] Condition: ") + ex.what());
        } catch (...) {
            Log::Error("[Routine] Condition: unknown exception");
        }
        e.Wait.Failed = true;
        return false;
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
    }
    return false;
}

void RoutineRunner::Resume(int64_t frame, Ticks scaled, Ticks unscaled, bool endOfFrame) {
    detail::RoutineClock::Frame = frame;
    detail::RoutineClock::Scaled = scaled;
    detail::RoutineClock::Unscaled = unscaled;
    // Routines started during the pass land beyond this count and wait for a later one; Start has
    // already run their first step.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (e.Dead) continue;
        if (e.HasOwner && e.OwnerToken.expired()) {
            Kill(e);
            continue;
        }
        bool due = IsDue(e, frame, scaled, unscaled, endOfFrame);
        // Set when the condition threw, which IsDue reports as not due.
        if (e.Wait.Failed) {
            Kill(e);
            continue;
        }
        if (due) Step(e);
    }
    Compact();
}

void RoutineRunner::Compact() {
    std::vector<Routine::Handle> roots;
    for (auto& e : entries) {
        // Only entries killed during their own step still hold a root here; Kill has destroyed the
        // others.
        if (e->Dead && !e->Running && e->Root) roots.push_back(std::exchange(e->Root, {}));
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return e->Dead && !e->Running; }),
                  entries.end());
    // Destroyed last: a routine's local destructors may start or stop other routines.
    for (auto root : roots) root.destroy();
}

void RoutineRunner::Clear() {
    // The size is read anew each turn, so routines started by destructors along the way are killed
    // too.
    for (size_t i = 0; i < entries.size(); ++i) Kill(*entries[i]);
    Compact();
    byId.clear();
    byOwner.clear();
}

} // namespace engine
