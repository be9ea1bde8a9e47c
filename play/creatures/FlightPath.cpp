/*
 * Moves an object along a cubic Bezier curve and turns it to face its travel. Random picks the two
 * control points, and Fly runs a tween from 0 to 1 whose setter asks PointAt for the position and
 * HeadingDegrees for the rotation.
 */
#include "play/creatures/FlightPath.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/utils/MathUtils.h"

#include <cmath>
#include <memory>
#include <numbers>

FlightPath FlightPath::Random(engine::Vector3 start, engine::Vector3 end, engine::Vector3 offset) {
    FlightPath path;
    path.Start = start;
    path.FirstControl = MathUtils::CreateRandomControlPoint(start, end, offset);
    path.SecondControl = MathUtils::CreateRandomControlPoint(start, end, offset);
    path.End = end;
    return path;
}

engine::Vector3 FlightPath::PointAt(float progress) const {
    return MathUtils::CalculateBezierCurvePoint(progress, Start, FirstControl, SecondControl, End);
}

float FlightPath::HeadingDegrees(engine::Vector3 step) {
    const float length = step.Length();
    // A step this short has no usable direction, and dividing by its length could mean dividing by
    // zero.
    if (length <= 0.00001f) return 0;
    // Up (0, 1) turned by a degrees is (-sin a, cos a).
    const float x = step.x / length;
    const float y = step.y / length;
    // A step to the right, (1, 0), gives -90, one to the left gives 90, and straight up gives 0.
    return static_cast<float>(std::atan2(-x, y) * 180.0 / std::numbers::pi);
}

engine::Tween FlightPath::Fly(engine::GameObject& object, const FlightPath& path, float duration,
                              engine::TweenHandle& running) {
    // Must happen before the handle is overwritten below, or the old flight would keep moving the
    // object too.
    running.Kill();
    engine::Transform& transform = object.GetTransform();
    transform.SetPosition(path.Start);
    // The progress lives with the tween, so a killed flight leaves nothing behind.
    auto progress = std::make_shared<float>(0.f);
    auto previous = std::make_shared<engine::Vector3>(path.Start);
    engine::Tween flight = engine::Tweens::To(
        object, [progress] { return *progress; },
        [progress, previous, path, &transform](float value) {
            *progress = value;
            const engine::Vector3 point = path.PointAt(value);
            // The heading comes from the step just made, so the last point has to be remembered
            // between updates.
            const float heading = HeadingDegrees(point - *previous);
            *previous = point;
            transform.SetPosition(point);
            // Only z is replaced; the other two angles keep their values.
            engine::Vector3 euler = transform.LocalEulerAngles();
            euler.z = heading;
            transform.SetLocalEulerAngles(euler);
        },
        1.f, duration);
    flight.SetEase(engine::Ease::Linear);
    // The owner can stop the flight through this handle, while the returned tween lets the caller
    // attach a completion handler.
    running = flight;
    return flight;
}
