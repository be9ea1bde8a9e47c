#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Arithmetic of the value types a tween can drive. Lerp is not clamped: Back
// and Elastic eases overshoot, and incremental loops run past the end value.
// Colours are clamped to 0..1, since a channel outside it has no meaning.
struct TweenValue {
    static float Add(float a, float b) { return a + b; }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Color Add(Color a, Color b) { return Clamp({a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}); }
    static int Add(int a, int b) { return a + b; }

    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Color Lerp(Color a, Color b, float t) {
        return Clamp({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
    }
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }

    static Color Clamp(Color c) {
        return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
                std::clamp(c.a, 0.f, 1.f)};
    }
};

} // namespace engine
