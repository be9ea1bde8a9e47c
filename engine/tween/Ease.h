#pragma once

namespace engine {

// The easing set. Each curve starts at 0 and ends at 1; Back and Elastic
// overshoot on the way. OutQuad is the default of every tween, as it reads as
// a natural deceleration for UI motion. Custom marks a tween eased by an EaseCurve.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Custom,
};
// clang-format on

} // namespace engine
