#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Runtime;

// Maps screen pixels to a world of sprites and back. The camera's position is
// the world point at the centre of the screen and OrthographicSize is half the
// screen's height in world units. With OrthographicSize 0 the world is the
// screen itself (one unit a pixel, origin at the lower-left corner), which is
// where canvases are laid out. The screen size comes from the runtime's Input.
class Camera : public Component {
public:
    float OrthographicSize = 0;

    // The first active, enabled camera of the active scene, then of the scene kept across loads.
    static Camera* Main(Runtime& runtime);
    // Through the main camera, or the identity when there is none.
    static Vector2 ScreenToWorld(Runtime& runtime, Vector2 screen);
    static Vector2 WorldToScreen(Runtime& runtime, Vector2 world);

    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
    // The world to screen map, for drawing world sprites through this camera.
    Matrix2D WorldToScreenMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
