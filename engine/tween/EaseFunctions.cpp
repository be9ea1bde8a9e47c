/*
 * Computes eased progress from one closed formula per curve, and maps curves to and from their
 * names. Evaluate settles both ends first, so the formulas work on t strictly between 0 and 1.
 * Bounce and elastic curves each rest on one helper, which the other directions mirror or halve.
 * FromName and NameOf share a table whose order must match the enum.
 */
#include "engine/tween/EaseFunctions.h"

#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979323846f;

// Four parabolas that meet at 1. Since n1 is d1 squared, moving w / d1 away from an arc's middle
// adds w * w: the second arc bottoms out at 0.75 and, 0.5 / d1 to either side, gains 0.25 to reach
// 1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// The decaying sine of InElastic at u = t - 1 (u <= 0).
float ElasticIn(float t, float amplitude, float period) {
    // An amplitude between 0 and 1 would put 1 / a above 1, outside the domain of asin, and give
    // NaN.
    float a = amplitude < 1 ? 1 : amplitude;
    // The phase shift that makes the curve end at 1: at u = 0 the sine is -1 / a, and the factor
    // -a turns that into 1. Amplitude 1 and period 0.3 give s = 0.075.
    float s = period / (2 * Pi) * std::asin(1 / a);
    float u = t - 1;
    return -(a * std::pow(2.f, 10 * u) * std::sin((u - s) * 2 * Pi / period));
}

// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(Ease::Custom) + 1> Names{
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
    "Custom",
};
// clang-format on

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal sizes also let the loop index both strings with one counter.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

float EaseFunctions::Evaluate(Ease ease, float t, const EaseShape& shape) {
    // Pins the ends where a formula only comes close: InExpo near 0 would give 2^-10, about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
    // Custom passes progress through unchanged, as no EaseCurve reaches this function.
    case Ease::Custom: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // Like the other InOut eases, two half-size copies that meet at 0.5 when t = 0.5; here t =
    // 0.75 gives 1 - 0.25 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::InQuint: return std::pow(t, 5.f);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    case Ease::InBack: {
        float c1 = shape.Overshoot;
        // Below 0 while t < c1 / (c1 + 1), which is about 0.63 with the default overshoot.
        return (c1 + 1) * t * t * t - c1 * t * t;
    }
    case Ease::OutBack: {
        float c1 = shape.Overshoot, u = t - 1;
        // InBack mirrored, 1 - InBack(1 - t), so it passes above 1 before settling.
        return 1 + (c1 + 1) * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
        // The default overshoot gives a c2 of about 2.595, which keeps the curve below 0 until t
        // is about 0.36.
        float c2 = shape.Overshoot * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    // The fallback also keeps a period of 0 out of the division in ElasticIn.
    case Ease::InElastic: return ElasticIn(t, shape.Amplitude, shape.Period > 0 ? shape.Period : 0.3f);
    case Ease::OutElastic: return 1 - ElasticIn(1 - t, shape.Amplitude, shape.Period > 0 ? shape.Period : 0.3f);
    case Ease::InOutElastic: {
        float period = shape.Period > 0 ? shape.Period : 0.45f;
        // The second half is the first turned about (0.5, 0.5): t = 0.75 takes 1 - ElasticIn(0.5)
        // / 2.
        return t < 0.5f ? ElasticIn(2 * t, shape.Amplitude, period) / 2
                        : 1 - ElasticIn(2 - 2 * t, shape.Amplitude, period) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // For t = 0.25, OutBounce(0.5) is 0.765625, so the result is about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is not one of the enumerators.
    return t;
}

std::optional<Ease> EaseFunctions::FromName(std::string_view name) {
    // The table index is the enum value, so a new ease needs its name at the same position.
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameIgnoringCase(Names[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseFunctions::NameOf(Ease ease) {
    // A negative value becomes a huge index here, so the one bound check below covers both sides
    // and yields an empty name.
    auto index = static_cast<size_t>(ease);
    return index < Names.size() ? Names[index] : std::string_view{};
}

} // namespace engine
