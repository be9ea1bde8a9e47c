#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// One clip playing on an object: its time in ticks, the events and passes it
// crosses, and its tween. Shared by the state machine and the skeletal player.
// An event fires once each time the playhead passes it: once for a clip that
// plays once, on every pass of a looping one. Time keeps running after a
// one-shot clip ended; the pose holds its last frame.
class ClipPlayback {
public:
    using EventSink = std::function<void(const AnimationClip::Event&)>;
    using PassSink = std::function<void()>;

    void Begin(std::shared_ptr<const AnimationClip> clip, bool loop, GameObject& object, Ticks startAt = 0);
    void End();

    // Moves on by `delta`. Returns false when a callback began or ended this
    // playback itself, so the caller stops touching it.
    bool Advance(Ticks delta, const EventSink& onEvent, const PassSink& onPass);
    void Sample(GameObject& object, float weight) const;

    bool IsPlaying() const { return clip != nullptr; }
    const AnimationClip* Clip() const { return clip.get(); }
    bool Loops() const { return loop; }
    Ticks Time() const { return time; }
    Ticks Length() const { return length; }
    // Time over length; its whole part counts the passes played. 1 for a clip without length.
    float NormalizedTime() const;
    // Seconds into the current pass.
    float LocalSeconds() const;
    // A one-shot clip that reached its end, or a looping one that finished a pass.
    bool HasCompletedPass() const { return passes > 0; }

private:
    std::shared_ptr<const AnimationClip> clip;
    std::vector<std::pair<Ticks, size_t>> events; // tick time, index into the clip's events; sorted
    Tween visual;
    Ticks time = 0;
    Ticks length = 0;
    bool loop = false;
    bool fresh = true; // nothing played yet: an event at 0 still fires
    int passes = 0;
    uint32_t serial = 0;
};

} // namespace engine
