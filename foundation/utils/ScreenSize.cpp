/*
 * Measures the visible world by converting two opposite screen corners to world points and
 * subtracting them.
 */
#include "foundation/utils/ScreenSize.h"

#include "engine/core/Math.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"

namespace {
engine::Vector2 VisibleWorld() {
    engine::Runtime* runtime = engine::Runtime::Current();
    // Without a current runtime there is no camera to convert with, so the default screen size is
    // returned unconverted.
    if (runtime == nullptr) return engine::Input::DefaultScreenSize;
    engine::Vector2 screen = engine::Input::Of(*runtime).ScreenSize();
    engine::Vector2 corner = engine::Camera::ScreenToWorld(*runtime, screen);
    engine::Vector2 origin = engine::Camera::ScreenToWorld(*runtime, {0, 0});
    return corner - origin;
}
} // namespace

float ScreenSize::GetScreenToWorldWidth() { return VisibleWorld().x; }

float ScreenSize::GetScreenToWorldHeight() { return VisibleWorld().y; }
