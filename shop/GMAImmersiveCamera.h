#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Scene;
} // namespace engine

// Sits beside a screen's camera. When the camera goes away with its scene while
// the in-game ads still render for it, the integration (and the SDK, which
// holds no weak handle) lets go of it.
class GMAImmersiveCamera : public engine::Component {
public:
    engine::Camera* Cam() const { return _cam.Get(); }

    // A scene's camera (one world unit a pixel, as without one) with this beside it.
    static GMAImmersiveCamera& CreateIn(engine::Scene& scene);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Weak<engine::Camera> _cam;
};
