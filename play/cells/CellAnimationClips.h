#pragma once

#include "engine/anim/AnimationClip.h"

#include <string>
#include <vector>

// Short code-made motions standing in for the cell views' skeletal animations:
// only the names, lengths and events matter to the rules.
class CellAnimationClips {
public:
    // A gentle breathing scale, looping.
    static engine::AnimationClip Pulse(std::string name, float length);
    // Grows from nothing to full size with a small overshoot.
    static engine::AnimationClip PopIn(std::string name, float length);
    // Swells and fades away.
    static engine::AnimationClip Burst(std::string name, float length);
    // A quick squeeze and release, with named events.
    static engine::AnimationClip Squeeze(std::string name, float length, std::vector<engine::AnimationClip::Event> events);
};
