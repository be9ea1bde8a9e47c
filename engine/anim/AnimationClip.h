#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// What a state or skeletal animation plays: a length, whether it loops, named
// events at times, and how it shows on screen, either posed at each time by
// Sample or animated by a tween that Build starts (and the player kills when
// the clip stops). Game logic only reads the name, the length and the events.
struct AnimationClip {
    struct Event {
        float Time = 0; // seconds into the clip; clamped to the length
        std::string Name;
    };

    std::string Name;
    float Length = 0; // seconds
    bool Loop = false;
    std::vector<Event> Events;
    // Poses `object` at `time` seconds into the clip; `weight` is below 1 while cross-fading out.
    std::function<void(GameObject& object, float time, float weight)> Sample;
    // Starts the tween that animates `object`; bind it to the object (Tweens does).
    std::function<Tween(GameObject& object)> Build;
};

} // namespace engine
