/*
 * Caches the main camera behind a weak handle and turns screen points into world points through
 * it.
 */
#include "play/shapes/CameraLookup.h"

#include "engine/input/Camera.h"

engine::Camera* CameraLookup::Get(engine::Runtime& runtime) {
    engine::Camera* kept = camera.Get();
    // Requires found, so an empty look-up is not repeated; a destroyed camera shows as a null
    // handle.
    const bool gone = found && (kept == nullptr || !kept->IsActiveAndEnabled() || kept->IsDestroying());
    if (!looked || gone) {
        kept = engine::Camera::Main(runtime);
        camera = kept;
        found = kept != nullptr;
        looked = true;
    }
    return kept;
}

engine::Vector2 CameraLookup::ScreenToWorld(engine::Runtime& runtime, engine::Vector2 screen) {
    engine::Camera* main = Get(runtime);
    return main != nullptr ? main->ScreenToWorldPoint(screen) : screen;
}
