/*
 * Plays named clips on independent tracks, each with a current entry and a queue. SetAnimation and
 * AddAnimation create entries, and Update moves every track on, switching to queued entries at the
 * right tick, before it samples the poses. Callbacks run in the middle of this and may set, queue
 * or clear animations, so the code takes entries out of the track before ending them and checks
 * the track again after calling out. Tracks stay in the map until the component is destroyed,
 * which keeps references to them valid during callbacks.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SkeletonAnimation::DefineAnimation(AnimationClip clip) {
    for (auto& existing : animations) {
        if (existing->Name == clip.Name) {
            // Entries already made hold their own pointer to the old clip and keep playing it;
            // only later ones get the replacement.
            existing = std::make_shared<const AnimationClip>(std::move(clip));
            return;
        }
    }
    animations.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
}

std::shared_ptr<const AnimationClip> SkeletonAnimation::FindClip(const std::string& name) const {
    for (const auto& clip : animations)
        if (clip->Name == name) return clip;
    return nullptr;
}

float SkeletonAnimation::GetAnimationLength(const std::string& name) const {
    auto clip = FindClip(name);
    return clip ? clip->Length : 0.f;
}

// Looks the clip up before anything on the track changes, so an unknown name leaves the current
// entry and queue as they were. A negative delay counts as 0.
std::shared_ptr<SkeletonAnimation::EntryState>
SkeletonAnimation::MakeEntry(int track, const std::string& name, bool loop, float delay, const char* operation) const {
    auto clip = FindClip(name);
    if (!clip) {
        Log::Warning(std::string("[SkeletonAnimation] ") + operation + ": no animation '" + name + "'");
        return nullptr;
    }
    auto entry = std::make_shared<EntryState>();
    entry->Clip = std::move(clip);
    entry->Track = track;
    entry->Loop = loop;
    entry->Delay = SecondsToTicks(std::max(0.f, delay));
    return entry;
}

TrackEntry SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    auto entry = MakeEntry(track, name, loop, 0, "SetAnimation");
    if (!entry) return {};
    Track& t = tracks[track];
    std::deque<std::shared_ptr<EntryState>> dropped;
    // The old queue is moved out first so that Start does not schedule its head against the new
    // entry. End callbacks run last, when the new entry is already current.
    dropped.swap(t.Queue);
    std::shared_ptr<EntryState> previous = std::move(t.Current);
    t.Current = nullptr;
    Start(t, entry);
    if (previous) Finish(previous);
    for (auto& queued : dropped) Finish(queued);
    return TrackEntry(entry);
}

TrackEntry SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto entry = MakeEntry(track, name, loop, delay, "AddAnimation");
    if (!entry) return {};
    Track& t = tracks[track];
    if (t.Queue.empty()) {
        // Only the head of the queue needs a switch time, since it is measured on the current
        // entry's clock; later entries get theirs in Start when they become the head. On an empty
        // track the delay is counted from now through Idle.
        if (t.Current)
            entry->SwitchAt = NextCompletion(*t.Current) + entry->Delay;
        else
            t.Idle = 0;
    }
    t.Queue.push_back(entry);
    return TrackEntry(entry);
}

TrackEntry SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks.find(track);
    return it != tracks.end() && it->second.Current ? TrackEntry(it->second.Current) : TrackEntry();
}

std::string SkeletonAnimation::CurrentAnimationName(int track) const {
    auto it = tracks.find(track);
    return it != tracks.end() && it->second.Current ? it->second.Current->Clip->Name : std::string();
}

void SkeletonAnimation::ClearTrack(int track) {
    auto it = tracks.find(track);
    if (it == tracks.end()) return;
    std::shared_ptr<EntryState> previous = std::move(it->second.Current);
    std::deque<std::shared_ptr<EntryState>> dropped;
    dropped.swap(it->second.Queue);
    it->second.Current = nullptr;
    if (previous) Finish(previous);
    for (auto& queued : dropped) Finish(queued);
}

void SkeletonAnimation::ClearTracks() {
    // Indices are collected first, so a track that an end callback adds is not cleared as well.
    std::vector<int> indices;
    for (auto& [index, track] : tracks) indices.push_back(index);
    for (int index : indices) ClearTrack(index);
}

// The tick at which the current pass ends. A looping clip of 100 ticks at 250 gives 300, and at
// exactly 300 gives 400. A one-shot that ended earlier gives its present time, so a follower
// without delay can start at once.
Ticks SkeletonAnimation::NextCompletion(const EntryState& entry) {
    Ticks length = entry.Playback.Length();
    Ticks time = entry.Playback.Time();
    if (entry.Loop && length > 0) return (time / length + 1) * length;
    return std::max(length, time);
}

// Does not raise the start callback; UpdateTrack does that later, which leaves the caller time to
// attach one to the returned handle.
void SkeletonAnimation::Start(Track& track, std::shared_ptr<EntryState> entry) {
    track.Current = entry;
    entry->Started = true;
    entry->Playback.Begin(entry->Clip, entry->Loop, GetGameObject());
    if (!track.Queue.empty()) track.Queue.front()->SwitchAt = NextCompletion(*entry) + track.Queue.front()->Delay;
}

void SkeletonAnimation::Finish(std::shared_ptr<EntryState> entry) {
    entry->Playback.End();
    // The end callback is taken out and all callbacks are cleared before it runs, so it cannot run
    // twice and nothing else of this entry is called afterwards.
    auto end = entry->End;
    entry->Start = nullptr;
    entry->Complete = nullptr;
    entry->Event = nullptr;
    entry->End = nullptr;
    if (end) end();
}

void SkeletonAnimation::RaiseStart(const std::shared_ptr<EntryState>& entry) {
    if (entry->StartRaised) return;
    entry->StartRaised = true;
    if (auto start = entry->Start) start();
}

bool SkeletonAnimation::Advance(const std::shared_ptr<EntryState>& entry, Ticks delta) {
    TrackEntry handle(entry);
    return entry->Playback.Advance(
        delta,
        [&](const AnimationClip::Event& e) {
            // Called through a copy, because the callback may end the entry, which clears the
            // stored function while it is still running.
            if (auto fn = entry->Event) fn(e.Name);
            EventFired.Invoke(handle, e.Name);
        },
        [&] {
            ++entry->Passes;
            if (auto fn = entry->Complete) fn();
            Completed.Invoke(handle);
        });
}

void SkeletonAnimation::UpdateTrack(Track& track, Ticks delta) {
    Ticks remaining = delta;
    // Bounded: each round starts an entry or ends the update of this track.
    for (int round = 0; round < 64; ++round) {
        if (!track.Current) {
            if (track.Queue.empty()) return;
            std::shared_ptr<EntryState> head = track.Queue.front();
            if (track.Idle + remaining < head->Delay) {
                track.Idle += remaining;
                return;
            }
            // Only the rest of the delay is used up: with a delay of 100, 80 already waited and 30
            // remaining, 20 go to the wait and 10 to the new entry.
            remaining -= std::max<Ticks>(0, head->Delay - track.Idle);
            track.Idle = 0;
            track.Queue.pop_front();
            Start(track, head);
            continue;
        }
        std::shared_ptr<EntryState> current = track.Current;
        RaiseStart(current);
        // The start callback may have replaced or cleared this entry; the next round looks at the
        // track afresh.
        if (track.Current != current) continue;
        if (!track.Queue.empty()) {
            std::shared_ptr<EntryState> head = track.Queue.front();
            Ticks until = head->SwitchAt - current->Playback.Time();
            if (remaining >= until) {
                // Plays the current entry exactly up to the switch. At time 90 with a switch at
                // 100 and 16 remaining, it gets 10 and the next entry gets 6.
                Ticks step = std::max<Ticks>(0, until);
                if (!Advance(current, step) || track.Current != current) return;
                if (track.Queue.empty() || track.Queue.front() != head) continue;
                remaining -= step;
                track.Queue.pop_front();
                // Emptied before Finish, so that anything found here afterwards must come from the
                // end callback.
                track.Current = nullptr;
                Finish(current);
                if (track.Current) continue; // the end callback set something else
                Start(track, head);
                continue;
            }
        }
        Advance(current, remaining);
        return;
    }
}

void SkeletonAnimation::OnDestroy() {
    // Stops the tweens of what played; no callbacks, the component is going.
    for (auto& [index, track] : tracks)
        if (track.Current) track.Current->Playback.End();
    tracks.clear();
}

void SkeletonAnimation::Update() {
    Time& time = GetRuntime().Time();
    Ticks raw = UpdateTime == TimeKind::Scaled ? time.DeltaTicks() : time.UnscaledDeltaTicks();
    // Rounded to whole ticks, so 10 ticks at a scale of 0.25 become 3. A negative scale stops time
    // instead of reversing it.
    Ticks delta = static_cast<Ticks>(std::llround(static_cast<double>(raw) * std::max(0.f, TimeScale)));
    for (auto& [index, track] : tracks) UpdateTrack(track, delta);
    GameObject& object = GetGameObject();
    // Sampling waits until all tracks have moved, since a callback on one track may change what
    // another plays.
    for (auto& [index, track] : tracks)
        if (track.Current) track.Current->Playback.Sample(object, 1);
}

} // namespace engine
