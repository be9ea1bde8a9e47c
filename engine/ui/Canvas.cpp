/*
 * Turns a screen size in pixels into a scale factor and a canvas size, and writes both to the
 * canvas's transform. The static functions hold the arithmetic; FitScreen picks among them by fit
 * mode, and changed fit settings take effect at its next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool Degenerate(Vector2 screen, Vector2 reference) {
    return screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0;
}
} // namespace

void Canvas::SetMatch(float value) { match = std::clamp(value, 0.f, 1.f); }

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (Degenerate(screen, reference)) return 1;
    float byWidth = std::log(screen.x / reference.x);
    float byHeight = std::log(screen.y / reference.y);
    // Averaging logs keeps opposite ratios balanced: 2 and 0.5 at match 0.5 give 1, where a plain
    // mean gives 1.25.
    return std::exp(byWidth + (byHeight - byWidth) * match);
}

float Canvas::ScaleInside(Vector2 screen, Vector2 reference) {
    if (Degenerate(screen, reference)) return 1;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vector2 Canvas::SizeInside(Vector2 screen, Vector2 reference) {
    if (Degenerate(screen, reference)) return screen;
    const float scale = ScaleInside(screen, reference);
    // A 1080x2400 screen on a 1080x1920 reference has scale 1 and gives 1080x2400.
    return {reference.x, std::max(reference.y, screen.y / scale)};
}

void Canvas::FitScreen(Vector2 screen) {
    Vector2 size;
    if (fit == Fit::Inside) {
        scaleFactor = ScaleInside(screen, referenceResolution);
        size = SizeInside(screen, referenceResolution);
    } else {
        scaleFactor = ScaleFor(screen, referenceResolution, match);
        size = screen / scaleFactor;
    }
    // With side bands the screen is larger than the canvas: 2160x1920 pixels at scale 1 give a
    // 1080x1920 canvas but 2160x1920 here.
    screenInUnits = {std::max(size.x, screen.x / scaleFactor), std::max(size.y, screen.y / scaleFactor)};
    Transform& transform = GetTransform();
    transform.SetPivot({0.5f, 0.5f});
    transform.SetSize(size);
    transform.SetLocalScale({scaleFactor, scaleFactor, 1});
    transform.SetLocalEulerAngles({0, 0, 0});
    transform.SetLocalPosition({screen.x / 2, screen.y / 2, 0});
}

} // namespace engine
