#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
} // namespace engine

// The curved flight of bees and ladybugs: a cubic Bezier curve from start to
// end through two random control points.
struct FlightPath {
    engine::Vector3 Start;
    engine::Vector3 FirstControl;
    engine::Vector3 SecondControl;
    engine::Vector3 End;

    // Each control point coordinate is drawn between start - offset and end + offset of its axis.
    static FlightPath Random(engine::Vector3 start, engine::Vector3 end, engine::Vector3 offset);

    engine::Vector3 PointAt(float progress) const;

    // The z rotation in degrees that turns an object's up direction along
    // `step`; 0 (no turn) for a step not longer than 0.00001.
    static float HeadingDegrees(engine::Vector3 step);

    // Flies `object` along `path` over `duration` with a linear progress,
    // turning it along every step. Kills the flight `running` still holds and
    // stores the new one there.
    static engine::Tween Fly(engine::GameObject& object, const FlightPath& path, float duration,
                             engine::TweenHandle& running);
};
