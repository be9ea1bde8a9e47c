#pragma once

#include "engine/core/Math.h"

// Curve points for flying effects.
class MathUtils {
public:
    static engine::Vector3 CalculateBezierCurvePoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                     engine::Vector3 p3);
    static engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                         engine::Vector3 p2);
    // Per axis, uniform between start - range and end + range of that axis.
    static engine::Vector3 CreateRandomControlPoint(engine::Vector3 startPos, engine::Vector3 endPos,
                                                    engine::Vector3 randomRange);
};
