/*
 * Compares the easing library with formulas written out here, then checks its shape parameters,
 * its name lookup and its keyed curves. Each row of Cases pairs an Ease with a closed form in
 * double precision, and the parameterized test runs once per row. The same table feeds the round
 * trip of names, so a new ease needs a row here to be covered by both. EaseCurve is tested
 * separately through its linear, Hermite and smooth constructors, at points whose values can be
 * worked out by hand.
 */
#include "engine/tween/EaseCurve.h"
#include "engine/tween/EaseFunctions.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <string>

using namespace engine;

namespace {

constexpr double Pi = 3.14159265358979323846;

double BounceOut(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

// The formula works in double, so nearly all of the difference allowed by the test is left for the
// float arithmetic of the library.
struct EaseCase {
    Ease Kind;
    std::function<double(double)> Formula;
};

// Names the case in test output.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << EaseFunctions::NameOf(c.Kind); }

// The usual closed forms, written out independently of the library.
const EaseCase Cases[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, [](double t) { return 1 - std::cos(t * Pi / 2); }},
    {Ease::OutSine, [](double t) { return std::sin(t * Pi / 2); }},
    {Ease::InOutSine, [](double t) { return -(std::cos(Pi * t) - 1) / 2; }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, [](double t) { return t * t * t; }},
    {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InExpo, [](double t) { return std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo,
     [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
    {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](double t) { return std::sqrt(1 - std::pow(t - 1, 2)); }},
    {Ease::InOutCirc,
     [](double t) {
         // The split keeps both roots real: at t = 0.75 the first half would take the root of 1 -
         // 1.5^2 = -1.25 and give NaN.
         return t < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * t, 2))) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, [](double t) { return 2.70158 * t * t * t - 1.70158 * t * t; }},
    {Ease::OutBack, [](double t) { return 1 + 2.70158 * std::pow(t - 1, 3) + 1.70158 * std::pow(t - 1, 2); }},
    {Ease::InOutBack,
     [](double t) {
         // About 2.5949, a larger overshoot than the one-sided forms use. Both halves give 0.5 at
         // t = 0.5, since the c2 terms cancel there, so the curve has no jump.
         const double c2 = 1.70158 * 1.525;
         return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InElastic, [](double t) { return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * Pi / 3)); }},
    {Ease::OutElastic, [](double t) { return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * Pi / 3)) + 1; }},
    {Ease::InOutElastic,
     [](double t) {
         // One swing lasts 4.5 units of 20t, or 0.225 of the whole run. At t = 0.5 the sine is
         // taken at -1.125 * c5 = -pi/2 and equals -1, so both halves give 0.5.
         const double c5 = 2 * Pi / 4.5;
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBounce, [](double t) { return 1 - BounceOut(1 - t); }},
    {Ease::OutBounce, [](double t) { return BounceOut(t); }},
    {Ease::InOutBounce,
     [](double t) { return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2; }},
};

class TweenEaseFormula : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEaseFormula, MatchesItsClosedFormAndLandsOnTheEnds) {
    const EaseCase& c = GetParam();
    // The sample at 0.5 sits on the seam of the InOut forms. The ends are left out because some
    // closed forms miss them slightly: InExpo gives 2^-10, about 0.00098, at t = 0, while the
    // library must return exactly 0.
    for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9}) {
        EXPECT_NEAR(EaseFunctions::Evaluate(c.Kind, static_cast<float>(t)), c.Formula(t), 2e-5)
            << EaseFunctions::NameOf(c.Kind) << " at " << t;
    }
    // Exact ends, so a tween stops on its end value; outside 0..1 is clamped.
    EXPECT_EQ(EaseFunctions::Evaluate(c.Kind, 0.f), 0.f);
    EXPECT_EQ(EaseFunctions::Evaluate(c.Kind, 1.f), 1.f);
    EXPECT_EQ(EaseFunctions::Evaluate(c.Kind, -0.5f), 0.f);
    EXPECT_EQ(EaseFunctions::Evaluate(c.Kind, 1.5f), 1.f);
}

INSTANTIATE_TEST_SUITE_P(TweenEveryEase, TweenEaseFormula, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<EaseCase>& info) {
                             // GoogleTest needs test names that are unique and made of letters,
                             // digits or underscores, so NameOf has to return such a name for each
                             // ease.
                             return std::string(EaseFunctions::NameOf(info.param.Kind));
                         });

TEST(TweenEase, ReferenceValuesOfTheOvershootingEases) {
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::OutBounce, 0.5f), 0.765625, 1e-6);
    // By hand: 2^-5 * sin(4.25 * 2 pi / 3) + 1, where the sine is 0.5, gives 1.015625.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::OutElastic, 0.5f), 1.015625, 1e-5);
    // By hand: 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975. The dip below zero is intended.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InBack, 0.5f), -0.0876975, 1e-6);
    // OutBack peaks above 1 before settling.
    EXPECT_GT(EaseFunctions::Evaluate(Ease::OutBack, 0.6f), 1.f);
}

TEST(TweenEase, ShapeParametersChangeBackAndElastic) {
    EaseShape none;
    none.Overshoot = 0;
    // Without overshoot, Back is a plain cubic.
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InBack, 0.5f, none), 0.125, 1e-6);
    EaseShape strong;
    // With overshoot s, InBack is (s + 1) t^3 - s t^2, so the value expected here is 0.5 - 0.75 =
    // -0.25.
    strong.Overshoot = 3;
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InBack, 0.5f, strong), 4 * 0.125 - 3 * 0.25, 1e-6);
    // A longer period swings more slowly: the first zero crossing of the decaying sine moves later.
    EaseShape slow;
    slow.Period = 0.6f;
    // With the default shape the closed form gives 1 - 2^-3 = 0.875 at this point. The test asks
    // only that the longer period changes the result, not for a certain value.
    EXPECT_NE(EaseFunctions::Evaluate(Ease::OutElastic, 0.3f), EaseFunctions::Evaluate(Ease::OutElastic, 0.3f, slow));
    // Amplitude 2 with period p: offset s = p / (2 pi) * asin(1 / 2).
    EaseShape loud;
    loud.Amplitude = 2;
    // Comes to 0.025. This offset makes the raised amplitude still land on 1 at t = 1, because 2 *
    // sin(asin(0.5)) is 1.
    double s = 0.3 / (2 * Pi) * std::asin(0.5);
    // In numbers: 2 * 2^-2 = 0.5, times sin(-0.225 * 2 pi / 0.3) = sin(-1.5 pi) = 1, with the sign
    // turned, gives -0.5.
    double expected = -(2 * std::pow(2, 10 * (0.8 - 1)) * std::sin((0.8 - 1 - s) * 2 * Pi / 0.3));
    EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InElastic, 0.8f, loud), expected, 1e-5);
}

// Lookup ignores case but needs the whole name: OutBackwards starts with a valid name and is still
// refused. Failure is an empty optional, which is why has_value is asserted before the value is
// read.
TEST(TweenEase, NamesRoundTripAndUnknownNamesAreRefused) {
    for (const EaseCase& c : Cases) {
        auto parsed = EaseFunctions::FromName(EaseFunctions::NameOf(c.Kind));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.Kind);
    }
    EXPECT_EQ(EaseFunctions::FromName("outback"), Ease::OutBack);
    EXPECT_EQ(EaseFunctions::FromName("INOUTSINE"), Ease::InOutSine);
    EXPECT_FALSE(EaseFunctions::FromName("OutBackwards").has_value());
    EXPECT_FALSE(EaseFunctions::FromName("").has_value());
}

TEST(TweenEaseCurve, LinearKeysInterpolateAndHoldOutsideTheirRange) {
    // The last segment falls from 1 to 0.5, so its middle at 0.75 gives 0.75. Outside the keys the
    // curve keeps the value of the nearest end key and does not carry the slope on.
    EaseCurve curve = EaseCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0.5f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0.5f);
    // Keys given out of order are sorted by time.
    EaseCurve shuffled = EaseCurve::Linear({{1, 1}, {0, 0}});
    EXPECT_FLOAT_EQ(shuffled.Evaluate(0.3f), 0.3f);
}

TEST(TweenEaseCurve, HermiteFollowsTheTangentsGiven) {
    // Flat tangents at both ends give the smoothstep 3u^2 - 2u^3.
    EaseCurve flat = EaseCurve::Hermite({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // At u = 0.2 this is 0.12 - 0.016 = 0.104, well off the straight line, so a curve that ignored
    // its tangents would fail.
    for (float u : {0.2f, 0.5f, 0.7f}) EXPECT_NEAR(flat.Evaluate(u), 3 * u * u - 2 * u * u * u, 1e-6);
    // Tangents of 1 on a straight key pair give the straight line.
    EaseCurve straight = EaseCurve::Hermite({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6);
}

TEST(TweenEaseCurve, SmoothCurvePassesThroughEveryKey) {
    // The values rise, fall and rise again, so the keys at 0.3 and 0.6 are turning points, where a
    // smoothing that only approximates its keys would miss them.
    EaseCurve curve = EaseCurve::Smooth({{0, 0}, {0.3f, 0.8f}, {0.6f, 0.4f}, {1, 1}});
    for (const auto& key : curve.Keys()) EXPECT_NEAR(curve.Evaluate(key.Time), key.Value, 1e-6);
    // Between the rising keys the curve rises.
    EXPECT_GT(curve.Evaluate(0.2f), curve.Evaluate(0.1f));
}

} // namespace
