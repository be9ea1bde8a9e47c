#pragma once

#include "engine/anim/AnimatorCondition.h"

#include <string>
#include <vector>

namespace engine {

// A way from one state (or from any state, when From is empty) to another.
// It is taken when every condition holds and, with an exit time, once the
// source state's normalized time has reached it; a transition needs one or the
// other. Over `Duration` seconds the two states cross-fade.
struct AnimatorTransition {
    std::string From;
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    float Duration = 0;
    float ExitTime = -1; // normalized time of the source state; below 0 for none
    bool CanTransitionToSelf = false; // an any-state transition may restart its own destination
};

} // namespace engine
