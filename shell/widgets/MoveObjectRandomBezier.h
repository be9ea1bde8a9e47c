#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

#include <functional>

namespace engine {
class Random;
}

// Moves its object from a start to an end point along a quadratic curve
// through a random control point, as flying rewards do.
class MoveObjectRandomBezier : public engine::Component {
public:
    engine::RoutineHandle moveObjectHandle;

    // Stops the running move where it is (its completion never runs) and starts
    // this one. A duration of 0 or less places the object at `end` at once.
    void Move(engine::Vector3 start, engine::Vector3 end, float duration, std::function<void()> onComplete);

    // Where the control points come from; Random::Shared() unless set.
    void SetRandom(engine::Random* source) { random = source; }

private:
    engine::Routine MoveRoutine(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end, float duration,
                                std::function<void()> onComplete);

    engine::Random* random = nullptr;
};
