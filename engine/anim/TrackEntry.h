#pragma once

#include "engine/anim/ClipPlayback.h"
#include "engine/time/Clock.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SkeletonAnimation;

// A handle to one animation set or queued on a track of a SkeletonAnimation.
// It reads as invalid once the entry left its track (replaced, cleared, or
// its component gone), and its callbacks never run after that.
class TrackEntry {
public:
    TrackEntry() = default;

    bool IsValid() const { return !state.expired(); }
    std::string AnimationName() const;
    int TrackIndex() const;
    bool Loop() const;
    // Seconds played; 0 while queued.
    float TrackTime() const;
    // Passes completed: a one-shot entry counts 1 once it reached its end.
    int CompletedPasses() const;

    // When it starts playing; raised in the update that first plays it.
    TrackEntry& OnStart(std::function<void()> fn);
    // At the end of each pass: once for a one-shot entry, every loop of a looping one.
    TrackEntry& OnComplete(std::function<void()> fn);
    // When it leaves its track.
    TrackEntry& OnEnd(std::function<void()> fn);
    // Each animation event it passes.
    TrackEntry& OnEvent(std::function<void(const std::string&)> fn);

private:
    friend class SkeletonAnimation;
    struct State {
        std::shared_ptr<const AnimationClip> Clip;
        int Track = 0;
        bool Loop = false;
        Ticks Delay = 0;
        Ticks SwitchAt = 0; // time of the entry before it at which this one starts
        ClipPlayback Playback;
        int Passes = 0;
        bool Started = false;
        bool StartRaised = false;
        std::function<void()> Start, Complete, End;
        std::function<void(const std::string&)> Event;
    };
    explicit TrackEntry(std::weak_ptr<State> s) : state(std::move(s)) {}

    std::weak_ptr<State> state;
};

} // namespace engine
