/*
 * Copies a vector with x replaced and its other components kept; the caller's stays unchanged.
 */
#pragma once

#include "engine/core/Math.h"

namespace Corvend::Utils {

class VectorUtils {
public:
    static engine::Vector3 WithNewX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector2 WithNewX(engine::Vector2 v, float x) { return {x, v.y}; }
};

} // namespace Corvend::Utils
