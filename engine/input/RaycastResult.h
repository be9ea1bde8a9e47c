#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// One object under a pointer. Depth is its place in drawing order (higher is on top).
struct RaycastResult {
    Weak<GameObject> Object;
    Vector2 ScreenPosition;
    Vector2 WorldPosition;
    int SortOrder = 0;
    int Depth = -1;

    bool IsValid() const { return static_cast<bool>(Object); }
    GameObject* Get() const { return Object.Get(); }
};

} // namespace engine
