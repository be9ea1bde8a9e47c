/*
 * Converts between screen pixels and world units through the main camera of a runtime. The
 * conversions in both directions rest on WorldToScreenMatrix, so they stay each other's inverse.
 * Enabling and disabling maintain a per-runtime count that lets Main return early when no camera
 * is on.
 */
#include "engine/input/Camera.h"

#include "engine/input/Input.h"
#include "engine/input/RuntimeLocal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {
// How many cameras of a runtime are enabled: every frame asks for the main
// camera, and a game without one should not walk its whole scene to find none.
struct EnabledCameras {
    int Count = 0;
};
} // namespace

// Must stay paired with OnDisable, or Main would search in vain or miss a camera.
void Camera::OnEnable() { ++RuntimeLocal<EnabledCameras>::Of(GetRuntime()).Count; }

void Camera::OnDisable() {
    if (auto* cameras = RuntimeLocal<EnabledCameras>::Find(GetRuntime())) --cameras->Count;
}

Camera* Camera::Main(Runtime& runtime) {
    const EnabledCameras* cameras = RuntimeLocal<EnabledCameras>::Find(runtime);
    if (cameras == nullptr || cameras->Count <= 0) return nullptr;
    // The count only says that a search may succeed; each candidate is still checked, and one
    // being destroyed is passed over.
    for (Camera* camera : runtime.FindObjectsOfType<Camera>())
        if (camera->IsActiveAndEnabled() && !camera->IsDestroying()) return camera;
    return nullptr;
}

Vector2 Camera::ScreenToWorld(Runtime& runtime, Vector2 screen) {
    Camera* camera = Main(runtime);
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

Vector2 Camera::WorldToScreen(Runtime& runtime, Vector2 world) {
    Camera* camera = Main(runtime);
    return camera ? camera->WorldToScreenPoint(world) : world;
}

float Camera::UnitsPerPixel() const {
    if (OrthographicSize <= 0) return 1;
    Vector2 screen = Input::Of(GetRuntime()).ScreenSize();
    // With OrthographicSize 5 and a screen 1000 pixels high, a pixel is 0.01 units.
    return 2 * OrthographicSize / screen.y;
}

Matrix2D Camera::WorldToScreenMatrix() const {
    if (OrthographicSize <= 0) return Matrix2D::Identity();
    Vector2 screen = Input::Of(GetRuntime()).ScreenSize();
    float pixelsPerUnit = 1 / UnitsPerPixel();
    Vector2 centre = GetTransform().Position().XY();
    // Read from right to left: camera to the origin, units to pixels, origin to mid-screen. On an
    // 800 by 1000 screen with size 5 and the camera at (2, 0), world (3, 0) becomes (1, 0), (100,
    // 0), then (500, 500).
    return Matrix2D::Translate(screen / 2) * Matrix2D::Scale({pixelsPerUnit, pixelsPerUnit}) * Matrix2D::Translate(centre * -1);
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

Vector2 Camera::WorldToScreenPoint(Vector2 world) const { return WorldToScreenMatrix().Apply(world); }

} // namespace engine
