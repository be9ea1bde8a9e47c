#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Event.h"
#include "engine/schedule/Scheduler.h"
#include "engine/scene/Component.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Named animations played on numbered tracks, as a skeletal-animation player
// does; here each animation is a clip defined in code, shown through its
// Sample function or tween. A track plays one entry at a time and keeps a
// queue: a queued entry starts `delay` seconds after the entry before it ends
// (for a looping one, after the pass it is in), and the time left over in that
// frame carries into it. A one-shot entry that ended and has nothing queued
// stays on its track, holding its last pose. Tracks update in index order.
class SkeletonAnimation : public Component {
public:
    void DefineAnimation(AnimationClip clip);
    bool HasAnimation(const std::string& name) const { return FindClip(name) != nullptr; }
    // Seconds; 0 for an animation that is not defined.
    float GetAnimationLength(const std::string& name) const;

    // Replaces what the track plays and empties its queue.
    TrackEntry SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last entry.
    TrackEntry AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry GetCurrent(int track) const;
    // Empty when the track plays nothing.
    std::string CurrentAnimationName(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    float TimeScale = 1;
    TimeKind UpdateTime = TimeKind::Scaled;
    // Every event of every track: the entry and the event's name.
    Event<const TrackEntry&, const std::string&> EventFired;
    // Every pass completed on every track.
    Event<const TrackEntry&> Completed;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    using EntryState = TrackEntry::State;
    struct Track {
        std::shared_ptr<EntryState> Current;
        std::deque<std::shared_ptr<EntryState>> Queue;
        Ticks Idle = 0; // time waited with nothing playing, against the head's delay
    };
    std::shared_ptr<const AnimationClip> FindClip(const std::string& name) const;
    std::shared_ptr<EntryState> MakeEntry(int track, const std::string& name, bool loop, float delay,
                                          const char* operation) const;
    void Start(Track& track, std::shared_ptr<EntryState> entry);
    void Finish(std::shared_ptr<EntryState> entry);
    bool Advance(const std::shared_ptr<EntryState>& entry, Ticks delta);
    void RaiseStart(const std::shared_ptr<EntryState>& entry);
    static Ticks NextCompletion(const EntryState& entry);
    void UpdateTrack(Track& track, Ticks delta);

    std::vector<std::shared_ptr<const AnimationClip>> animations;
    std::map<int, Track> tracks;
};

} // namespace engine
