#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Runtime;
} // namespace engine

// The main camera for pointer positions, looked up once instead of on every
// pointer event. A scene's camera is part of its setup, so a look-up that found
// none stands as well; a kept camera that is gone or switched off is looked up again.
class CameraLookup {
public:
    engine::Camera* Get(engine::Runtime& runtime);
    // Through the camera, or the identity when there is none.
    engine::Vector2 ScreenToWorld(engine::Runtime& runtime, engine::Vector2 screen);

private:
    engine::Weak<engine::Camera> camera;
    bool looked = false;
    bool found = false;
};
