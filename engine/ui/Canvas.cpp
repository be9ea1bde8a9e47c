#include "engine/ui/Canvas.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::SetMatch(float value) { match = std::clamp(value, 0.f, 1.f); }

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float byWidth = std::log(screen.x / reference.x);
    float byHeight = std::log(screen.y / reference.y);
    return std::exp(byWidth + (byHeight - byWidth) * match);
}

void Canvas::FitScreen(Vector2 screen) {
    scaleFactor = ScaleFor(screen, referenceResolution, match);
    Transform& transform = GetTransform();
    transform.SetPivot({0.5f, 0.5f});
    transform.SetSize(screen / scaleFactor);
    transform.SetLocalScale({scaleFactor, scaleFactor, 1});
    transform.SetLocalEulerAngles({0, 0, 0});
    transform.SetLocalPosition({screen.x / 2, screen.y / 2, 0});
}

} // namespace engine
