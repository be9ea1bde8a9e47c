#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class PointerAction { Down, Move, Up, Cancel, Scroll };

// One raw pointer event as the app or a test fed it, in screen pixels (y-up).
struct PointerInputEvent {
    PointerAction Action = PointerAction::Move;
    int PointerId = 0;
    Vector2 Position;
    Vector2 ScrollDelta;
    // Whether the pointer is held once this event has happened.
    bool Held = false;
};

} // namespace engine
