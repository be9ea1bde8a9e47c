#pragma once

#include <vector>

namespace engine {

// An ease drawn through key points (time, value), as design data gives curves:
// straight lines between the keys, or a smooth Hermite spline through them.
// Times are usually 0..1; before the first key and after the last the curve
// holds the end values.
class EaseCurve {
public:
    struct Key {
        float Time = 0;
        float Value = 0;
        float InTangent = 0; // slope arriving at the key (Hermite)
        float OutTangent = 0; // slope leaving the key (Hermite)
    };
    enum class Interpolation { Linear, Hermite };

    EaseCurve() = default;
    EaseCurve(std::vector<Key> keys, Interpolation interpolation);

    // Straight segments between the keys.
    static EaseCurve Linear(std::vector<Key> keys);
    // A smooth curve; each key's tangents are the slope between its neighbours.
    static EaseCurve Smooth(std::vector<Key> keys);
    // A smooth curve with the tangents given in the keys.
    static EaseCurve Hermite(std::vector<Key> keys);

    float Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return keys; }
    Interpolation GetInterpolation() const { return interpolation; }

private:
    std::vector<Key> keys;
    Interpolation interpolation = Interpolation::Linear;
};

} // namespace engine
