#pragma once

#include "engine/core/Math.h"

#include <variant>

namespace Corvend::UITween {

// A value a transform tween can hold: one axis, a 2D or a 3D vector.
using QVValue = std::variant<float, engine::Vector2, engine::Vector3>;

} // namespace Corvend::UITween
