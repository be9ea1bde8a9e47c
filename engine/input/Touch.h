#pragma once

#include "engine/core/Math.h"
#include "engine/input/TouchPhase.h"

namespace engine {

// One pointer as seen in the current frame. A held mouse button is a touch too.
struct Touch {
    int FingerId = 0;
    Vector2 Position;
    // Movement since the previous frame.
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};

} // namespace engine
