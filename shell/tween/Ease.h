#pragma once

namespace Corvend::UITween {

// The per-object tweens have their own small easing set: cubic in and out,
// straight, or a curve given by design data.
enum class Ease { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

} // namespace Corvend::UITween
