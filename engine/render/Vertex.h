#pragma once

#include "engine/core/Math.h"

namespace engine {

// A corner of drawn geometry: a world position and the point of the texture it
// shows, as shares of the texture's size (0 to 1, y-up like source rects).
struct Vertex {
    Vector2 Position;
    Vector2 Uv;
};

} // namespace engine
