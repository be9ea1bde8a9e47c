/*
 * Evaluates cubic and quadratic Bezier curves as weighted sums of their points, and draws random
 * points around a start and an end.
 */
#include "foundation/utils/MathUtils.h"

#include "engine/platform/Random.h"

using engine::Vector3;

// The four weights sum to 1, so t = 0 gives p0 and t = 1 gives p3. t is not clamped: values
// outside [0, 1] extrapolate.
Vector3 MathUtils::CalculateBezierCurvePoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vector3 MathUtils::CalculateQuadraticBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vector3 MathUtils::CreateRandomControlPoint(Vector3 startPos, Vector3 endPos, Vector3 randomRange) {
    engine::Random& random = engine::Random::Shared();
    float x = random.Range(startPos.x - randomRange.x, endPos.x + randomRange.x);
    float y = random.Range(startPos.y - randomRange.y, endPos.y + randomRange.y);
    float z = random.Range(startPos.z - randomRange.z, endPos.z + randomRange.z);
    return {x, y, z};
}
