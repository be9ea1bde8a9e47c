#pragma once

#include "engine/tween/Ease.h"

#include <optional>
#include <string_view>

namespace engine {

// Shape settings of the eases that have them.
struct EaseShape {
    float Overshoot = 1.70158f; // Back
    float Amplitude = 1; // Elastic; values below 1 count as 1
    float Period = 0; // Elastic; 0 for the usual 0.3 (0.45 for InOutElastic)
};

// The closed formulas behind Ease. Progress outside 0..1 is clamped, and every
// ease returns exactly 0 and 1 at the ends so a tween lands on its end value.
class EaseFunctions {
public:
    static float Evaluate(Ease ease, float t, const EaseShape& shape = {});

    // "OutBack" and the like, as design data names them; matched without regard to case.
    static std::optional<Ease> FromName(std::string_view name);
    static std::string_view NameOf(Ease ease);
};

} // namespace engine
