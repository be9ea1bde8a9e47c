/*
 * Builds the offsets that a punch or shake passes through and the fraction of the duration at
 * which each is reached. Both builders derive a segment count from vibrato and duration, take the
 * end times from SegmentEnds and fill in the offsets except the last, which stays at its default
 * so that the motion ends where it began.
 */
#include "engine/tween/TweenPath.h"

#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DegToRad = 3.14159265358979323846f / 180.f;

int SegmentCount(int vibrato, float duration) {
    // The last segment only returns to the start, so a single one would not move at all; hence the
    // minimum of two. Vibrato 10 over 0.5 seconds gives 5.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Later segments last longer when the motion settles, so it slows as it shrinks.
std::vector<float> SegmentEnds(int count, bool settling) {
    std::vector<float> ends(static_cast<size_t>(count));
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += settling ? static_cast<float>(i + 1) / static_cast<float>(count) : 1.f;
        ends[static_cast<size_t>(i)] = sum;
    }
    // Four settling segments weigh 0.25, 0.5, 0.75 and 1, sum 2.5, and so end at 0.1, 0.3, 0.6 and
    // 1.
    for (float& e : ends) e /= sum;
    ends.back() = 1;
    return ends;
}

} // namespace

TweenPath TweenPath::Punch(Vector3 punch, float duration, const PunchOptions& options) {
    int count = SegmentCount(options.Vibrato, duration);
    float elasticity = std::clamp(options.Elasticity, 0.f, 1.f);
    TweenPath path;
    path.Ends = SegmentEnds(count, true);
    path.Offsets.resize(static_cast<size_t>(count));
    for (int i = 0; i + 1 < count; ++i) {
        float strength = 1 - static_cast<float>(i) / static_cast<float>(count);
        float sign = i % 2 == 0 ? 1.f : -elasticity;
        // With four segments and elasticity 0.5 the factors are 1, -0.375 and 0.5.
        path.Offsets[static_cast<size_t>(i)] = punch * (strength * sign);
    }
    return path;
}

TweenPath TweenPath::Shake(Vector3 strength, float duration, const ShakeOptions& options, Random& random) {
    int count = SegmentCount(options.Vibrato, duration);
    // At 0 the moves stay on one line, back and forth; at 180 each may go in any direction.
    float randomness = std::clamp(options.Randomness, 0.f, 180.f);
    TweenPath path;
    path.Ends = SegmentEnds(count, options.FadeOut);
    path.Offsets.resize(static_cast<size_t>(count));
    float angle = random.Range(0.f, 360.f);
    for (int i = 0; i + 1 < count; ++i) {
        // Each move heads roughly back the way the last one came.
        if (i > 0) angle = angle - 180 + random.Range(-randomness, randomness);
        float reach = options.FadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1.f;
        float radians = angle * DegToRad;
        path.Offsets[static_cast<size_t>(i)] = {strength.x * std::cos(radians) * reach,
                                                strength.y * std::sin(radians) * reach, 0};
    }
    return path;
}

} // namespace engine
